/*
 * Checks how AccionDeLineaComandos picks the action from the command-line text. Only what follows
 * the @ParametroAdicional key counts, matched without regard to case or blanks. An ENVIAR anywhere
 * after the key, even inside another word or in a later item, wins over Recibir. Everything else,
 * including an empty value, opens the window.
 */
#include <gtest/gtest.h>

#include "app/Despacho.h"

namespace tolvane {
namespace {

TEST(Despacho, SoloCuentaLaColaDesdeParametroAdicion) {
  using enum Accion;
  static const struct {
    const char* lineaComandos;
    Accion accion;
  } casos[] = {
      {"", kMostrarVentana},
      {"@Server=SRV01;@DbName=VENTAS;", kMostrarVentana},
      {"@Server=SRV01;@DbName=VENTAS;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;", kEnviar},
      {"@ParametroAdicional=enviar;", kEnviar},
      {"@ParametroAdicional=ENVIAR;@Caja=2;@Menu=x;", kEnviar},
      {"@ParametroAdicional=Recibir;@Caja=2;", kRecibir},
      {"@parametroadicional=RECIBIR;", kRecibir},
      {"@DbName=ENVIAR;", kMostrarVentana},
      {"@Menu=Recibir;@ParametroAdicional=;", kMostrarVentana},
      {"@ParametroAdicional=Recibir;@Menu=ENVIAR;", kEnviar},
      {"@ParametroAdicional=ENVIAR Recibir;", kEnviar},
      {"@ParametroAdicional=REENVIAR;", kEnviar},
      {"@ParametroAdicional=Otro;", kMostrarVentana},
      {"@Server=x; @ParametroAdicional= Recibir ;", kRecibir},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(AccionDeLineaComandos(caso.lineaComandos), caso.accion) << caso.lineaComandos;
  }
}

}  // namespace
}  // namespace tolvane
