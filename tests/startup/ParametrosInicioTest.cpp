/*
 * Checks LeerParametros, which turns a parameter text of "@Key=value;" items into the fields of
 * ParametrosInicio, against a table of texts and the value each field must end with. Every row
 * goes through the same loop, and each failed expectation names its row.
 */
#include <gtest/gtest.h>

#include <string>

#include "startup/ParametrosInicio.h"

namespace tolvane {
namespace {

// Stands for a Password that was never given: Password is optional, so a text with no @Password
// item reads as this, while "@Password=;" reads as the empty string.
constexpr const char* kSinClave = "(ninguna)";

TEST(ParametrosInicio, CasosDelTextoDeParametros) {
  // Caja is "1" unless a @Caja item sets it, even to empty. The row with @UsuarioLogeado first
  // records that @Usuario then reads "Logeado=juan", so the order of those two items changes the
  // result.
  static const struct {
    const char* caso;
    const char* texto;
    const char* servidor;
    const char* base;
    const char* usuario;
    const char* password;  // kSinClave: no "@Password" item
    const char* usuarioLogeado;
    const char* caja;
    const char* adicional;
    const char* menu;
  } casos[] = {
      {"vacío", "", "", "", "", kSinClave, "", "1", "", ""},
      {"la línea de un programador",
       "@Server=SRV01;@DbName=VENTAS;@Usuario=vendedor1;"
       "@ParametroAdicional=ENVIAR;",
       "SRV01", "VENTAS", "vendedor1", kSinClave, "", "1", "ENVIAR", ""},
      {"claves en cualquier caso y blancos",
       "@server=SRV01; @dbname= VENTAS ; @USUARIO= ana ;"
       "@password= x y ;",
       "SRV01", "VENTAS", "ana", "x y", "", "1", "", ""},
      {"el último sin ;", "@DbName=VENTAS;@Caja=3", "", "VENTAS", "", kSinClave, "", "3", "", ""},
      {"@Caja vacía", "@Caja=;", "", "", "", kSinClave, "", "", "", ""},
      {"= dentro del valor", "@Password=a=b;@DbName==VENTAS;", "", "VENTAS", "", "a=b", "", "1", "",
       ""},
      {"clave repetida: vale la primera", "@DbName=UNO;@DbName=DOS;", "", "UNO", "", kSinClave, "",
       "1", "", ""},
      {"@UsuarioLogeado antes de @Usuario", "@UsuarioLogeado=juan;@Usuario=pedro;", "", "",
       "Logeado=juan", kSinClave, "juan", "1", "", ""},
      {"@Usuario antes de @UsuarioLogeado", "@Usuario=pedro;@UsuarioLogeado=juan;", "", "", "pedro",
       kSinClave, "juan", "1", "", ""},
      {"servidor # solo", "@Server=#;@DbName=XE;", "#", "XE", "", kSinClave, "", "1", "", ""},
      {"@Password vacía", "@Password=;", "", "", "", "", "", "1", "", ""},
      {"clave sin =", "@DbName", "", "", "", kSinClave, "", "1", "", ""},
      {"otros ítems se ignoran", "@Menu=12;@Otro=x;@ParametroAdicional=Recibir", "", "", "",
       kSinClave, "", "1", "Recibir", "12"},
      {"la composición de la estación",
       "@server=SRV; @dbname= DB; @usuario= u; @Password= p; "
       "@ParametroAdicional=; @Caja=1;zelt@",
       "SRV", "DB", "u", "p", "", "1", "", ""},
  };
  for (const auto& c : casos) {
    // Each text is parsed afresh, so no row depends on the one before.
    const ParametrosInicio p = LeerParametros(c.texto);
    EXPECT_EQ(p.Servidor, c.servidor) << c.caso;
    EXPECT_EQ(p.BaseDeDatos, c.base) << c.caso;
    EXPECT_EQ(p.Usuario, c.usuario) << c.caso;
    // value_or lets one comparison cover both an absent Password (kSinClave) and a given one.
    EXPECT_EQ(p.Password.value_or(kSinClave), c.password) << c.caso;
    EXPECT_EQ(p.UsuarioLogeado, c.usuarioLogeado) << c.caso;
    EXPECT_EQ(p.Caja, c.caja) << c.caso;
    EXPECT_EQ(p.ParametroAdicional, c.adicional) << c.caso;
    EXPECT_EQ(p.Menu, c.menu) << c.caso;
  }
}

}  // namespace
}  // namespace tolvane
