#include <gtest/gtest.h>

#include "base/OcultarSecretos.h"
#include "suite/OcultarCredenciales.h"
#include "suite/clsConexion.h"
#include "suite/clsUtiles.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// The suite's OcultarCredenciales and Utiles().MostrarError, which mask
// with the secrets of the suite's default session.
class OcultarCredencialesTest : public prueba::PruebaConPlataforma {
 protected:
  OcultarCredencialesTest() : PruebaConPlataforma(SesionDeLaSuite{}) {}
};

// One masker for every message: a secret goes, whatever follows it stays,
// the driver's reason after a quoted connection string above all.
TEST_F(OcultarCredencialesTest, OcultaLaClaveYConservaElRestoDelTexto) {
  static const struct {
    const char* caso;
    const char* texto;
    const char* secreto;
    const char* esperado;
  } casos[] = {
      {"la razón tras la cadena citada",
       "No se pudo conectar con 'DRIVER={FreeTDS};SERVER=s;UID=v;PWD=secreto' (el controlador no "
       "está instalado): Can't open lib 'FreeTDS'",
       "secreto",
       "No se pudo conectar con 'DRIVER={FreeTDS};SERVER=s;UID=v;PWD=****' (el controlador no "
       "está instalado): Can't open lib 'FreeTDS'"},
      {"una clave que el texto no conoce",
       "No se pudo conectar con 'SERVER=s;PWD=otra' (Login failed)", "",
       "No se pudo conectar con 'SERVER=s;PWD=****' (Login failed)"},
      {"una clave con comilla, conocida", "rechazada 'UID=v;PWD=a'b' (Login failed)", "a'b",
       "rechazada 'UID=v;PWD=****' (Login failed)"},
      {"entre paréntesis", "cadena (Password=x1;User=u) y después", "",
       "cadena (Password=****;User=u) y después"},
      {"entre llaves, con la llave doble", "DRIVER={D};PWD={a;b}}c};UID=u. Fin", "",
       "DRIVER={D};PWD=****;UID=u. Fin"},
      {"blancos junto al igual", "Driver={x};Pwd = {con;punto y coma}; sigue", "",
       "Driver={x};Pwd = ****; sigue"},
      {"la clave suelta", "Login failed for user 'v': secreto.", "secreto",
       "Login failed for user 'v': ****."},
      {"parte de otra palabra", "@Server=x;@PasswordDeOtro=visible; sin clave", "",
       "@Server=x;@PasswordDeOtro=visible; sin clave"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(OcultarSecretos(caso.texto, {caso.secreto}), caso.esperado) << caso.caso;
    Cnn().Password = caso.secreto;
    EXPECT_EQ(sesion.Ocultar(caso.texto), caso.esperado) << caso.caso;
  }
  Cnn().Password.clear();
}

// The longest secret first: one that holds another is hidden whole.
TEST_F(OcultarCredencialesTest, LaClaveMasLargaSeOcultaEntera) {
  EXPECT_EQ(OcultarSecretos("secreto2 y secreto", {"secreto", "secreto2"}), "**** y ****");
}

// Every box masks where it is shown, whichever way it was reached: the
// known password anywhere in the text or the title, and the value of any
// password item even when the caller passed no secrets.
TEST_F(OcultarCredencialesTest, NingunaCajaMuestraUnaClave) {
  Cnn().Password = "s3creta";
  const std::string descripcion = "Login failed 'SERVER=s;UID=v;PWD=otra' con s3creta";
  const std::string oculta = "Login failed 'SERVER=s;UID=v;PWD=****' con ****";
  Utiles().MostrarError(ErrorEjecucion(18456, descripcion, "s3creta"), "Conectar");
  MostrarMensaje(sesion.Sistema(), descripcion, msgbox::kSoloAceptar, "tolvane",
                 SecretosConocidos());
  Os().dialogos->Mostrar("PWD=otra", msgbox::kSoloAceptar, "Password={x;y}");
  Cnn().Password.clear();
  ASSERT_EQ(dialogos->mostrados.size(), 3u);
  EXPECT_EQ(dialogos->mostrados[0].texto, "Error 18456: " + oculta);
  EXPECT_EQ(dialogos->mostrados[0].titulo, "**** - Conectar");
  EXPECT_EQ(dialogos->mostrados[1].texto, oculta);
  EXPECT_EQ(dialogos->mostrados[2].texto, "PWD=****");
  EXPECT_EQ(dialogos->mostrados[2].titulo, "Password=****");
}

}  // namespace
}  // namespace tolvane
