/*
 * Checks OcultarSecretos and ContrasenasDeCadena. OcultarSecretos replaces passwords in a text
 * with "****": both the values of password keys in connection-string form and any known secrets
 * passed alongside. ContrasenasDeCadena pulls those values out of a connection string with their
 * quoting removed, so they can be passed back as known secrets.
 */
#include <gtest/gtest.h>

#include "base/OcultarSecretos.h"

namespace tolvane {
namespace {

// Every form a password takes in a message, a trace or a connection string.
TEST(OcultarSecretos, CadaFormaDeLaClave) {
  // Each case gives a text, its known secrets and the exact output. Key names match without case,
  // but only as whole words. A value runs to the next semicolon unless it is braced or quoted,
  // where a doubled closer stays inside, and an unclosed opener masks to the end. Known secrets
  // are masked in free text only from six characters up and not all digits; six two-byte ñ
  // qualify, five letters do not. Shorter ones are masked only as a value or a quoted literal. The
  // longest secret is replaced first, and an empty one masks nothing.
  static const struct {
    const char* caso;
    const char* texto;
    std::vector<std::string> secretos;
    const char* esperado;
  } casos[] = {
      {"PWD hasta el punto y coma", "UID=v;PWD=s1;APP=x", {}, "UID=v;PWD=****;APP=x"},
      {"Password al final", "Data Source=s;Password=s1", {}, "Data Source=s;Password=****"},
      {"otra mayúscula", "uid=v;pWd=s1;", {}, "uid=v;pWd=****;"},
      {"entre llaves", "PWD={a;b}}c};UID=u", {}, "PWD=****;UID=u"},
      {"entre comillas dobles", "Password=\"a;b\"\"c\";User Id=u", {}, "Password=****;User Id=u"},
      {"entre comillas simples", "Password='a;b''c';User Id=u", {}, "Password=****;User Id=u"},
      {"llave sin cerrar", "PWD={a;b y lo demás", {}, "PWD=****"},
      {"comilla sin cerrar", "PWD=\"a;b y lo demás", {}, "PWD=****"},
      {"vacía", "UID=v;PWD=;APP=x", {}, "UID=v;PWD=****;APP=x"},
      {"la clave conocida, en cualquier parte",
       "falló s1cr3t0 (claves1cr3t0)",
       {"s1cr3t0"},
       "falló **** (clave****)"},
      {"la cadena entera, conocida", "DSN=d;PWD=s1", {"DSN=d;PWD=s1"}, "****"},
      {"la más larga primero", "secreto2 y secreto", {"secreto", "secreto2"}, "**** y ****"},
      // A short or all-digit password could be any word or number: masked
      // as a value and as a quoted literal only, never as free text.
      {"un carácter, en un mensaje", "Se enviaron 3 pedidos", {"3"}, "Se enviaron 3 pedidos"},
      {"un carácter, como valor",
       "@Server=;@Password=3;@DbName=3x",
       {"3"},
       "@Server=;@Password=****;@DbName=3x"},
      {"un carácter, en una cadena de conexión",
       "UID=u;pwd=3;DATABASE=V3",
       {"3"},
       "UID=u;pwd=****;DATABASE=V3"},
      {"un carácter, entre comillas",
       "EXEC sp_addlogin N'u', '3', 'V3'",
       {"3"},
       "EXEC sp_addlogin N'u', '****', 'V3'"},
      {"solo cifras, en un mensaje",
       "pedido 00012345678 de 12345678",
       {"12345678"},
       "pedido 00012345678 de 12345678"},
      {"solo cifras, entre comillas dobles con una adentro",
       "IDENTIFIED BY \"12\"\"34\"",
       {"12\"34"},
       "IDENTIFIED BY \"****\""},
      {"cinco letras, en un mensaje", "la clave de la caja", {"clave"}, "la clave de la caja"},
      {"seis caracteres de dos bytes, en cualquier parte",
       "la ññññññ y ñññññ",
       {"ññññññ"},
       "la **** y ñññññ"},
      {"una comilla simple doblada", "rechazada 'O''Brien1'", {"O'Brien1"}, "rechazada '****'"},
      {"un secreto vacío no oculta nada", "nada que ocultar", {""}, "nada que ocultar"},
      {"parte de otra palabra",
       "@PasswordDeOtro=visible; xpwd=visible",
       {},
       "@PasswordDeOtro=visible; xpwd=visible"},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(OcultarSecretos(caso.texto, caso.secretos), caso.esperado) << caso.caso;
  }
}

TEST(OcultarSecretos, LasClavesDeUnaCadenaSinComillas) {
  // Braces and quotes are removed and doubled closers undone: {a;b}}c} yields a;b}c, and 'x''y'
  // yields x'y.
  EXPECT_EQ(ContrasenasDeCadena("DRIVER={D};UID=u;PWD={a;b}}c};Password='x''y'"),
            (std::vector<std::string>{"a;b}c", "x'y"}));
  // A string with no password key yields an empty list.
  EXPECT_TRUE(ContrasenasDeCadena("DRIVER={D};UID=u").empty());
  // A password quoted differently in the message is still hidden.
  EXPECT_EQ(OcultarSecretos("rechazada: a;b}cdef", ContrasenasDeCadena("PWD={a;b}}cdef}")),
            "rechazada: ****");
}

}  // namespace
}  // namespace tolvane
