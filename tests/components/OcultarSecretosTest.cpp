#include <gtest/gtest.h>

#include "base/OcultarSecretos.h"

namespace tolvane {
namespace {

// Every form a password takes in a message, a trace or a connection string.
TEST(OcultarSecretos, CadaFormaDeLaClave) {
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
       "falló s1 (clave s1)",
       {"s1"},
       "falló **** (clave ****)"},
      {"la cadena entera, conocida", "DSN=d;PWD=s1", {"DSN=d;PWD=s1"}, "****"},
      {"la más larga primero", "clave2 y clave", {"clave", "clave2"}, "**** y ****"},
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
  EXPECT_EQ(ContrasenasDeCadena("DRIVER={D};UID=u;PWD={a;b}}c};Password='x''y'"),
            (std::vector<std::string>{"a;b}c", "x'y"}));
  EXPECT_TRUE(ContrasenasDeCadena("DRIVER={D};UID=u").empty());
  // A password quoted differently in the message is still hidden.
  EXPECT_EQ(OcultarSecretos("rechazada: a;b}c", ContrasenasDeCadena("PWD={a;b}}c}")),
            "rechazada: ****");
}

}  // namespace
}  // namespace tolvane
