/*
 * Tests CrearArchivo on the test platform. A true flag starts the file over and false appends to
 * it. Each line ends in CR LF and is written in Windows-1252, the event loop runs once per call,
 * and an unwritable path throws ErrorEjecucion.
 */
#include <gtest/gtest.h>

#include "base/ErrorEjecucion.h"
#include "os/Archivos.h"
#include "os/Rutas.h"
#include "support/PlataformaDePrueba.h"
#include "sync/CrearArchivo.h"

namespace tolvane {
namespace {

constexpr const char* kRuta = "C:\\PEDIDOS_AUTO\\PEDIDOS.TXT";

class CrearArchivoPrueba : public prueba::PruebaConPlataforma {
 protected:
  // The folder exists but the file does not, so each test starts without it.
  CrearArchivoPrueba() { CrearCarpeta(sesion.Sistema(), "C:\\PEDIDOS_AUTO"); }
};

TEST_F(CrearArchivoPrueba, EmpiezaDeNuevoOAgregaUnaLineaWindows1252ConCrLf) {
  prueba::EscribirBytes(RutaLocal(sesion.Sistema(), kRuta), "restos de otro envío\r\n");
  // Starting over with an empty text replaces the leftover content with a bare CR LF.
  CrearArchivo(sesion.Sistema(), kRuta, "", true);
  CrearArchivo(sesion.Sistema(), kRuta, "\"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES ('Peña')\"",
               false);
  CrearArchivo(sesion.Sistema(), kRuta, "fin", false);
  EXPECT_EQ(LeerArchivo(sesion.Sistema(), kRuta),
            "\r\n\"INSERT INTO V_MV_CPTE (NOMBRE)  VALUES ('Pe\xF1"
            "a')\"\r\nfin\r\n");
  EXPECT_EQ(eventos->veces, 3) << "la ventana procesa sus mensajes tras cada línea";
}

TEST_F(CrearArchivoPrueba, AgregarAUnArchivoQueFaltaLoCrea) {
  CrearArchivo(sesion.Sistema(), kRuta, "uno", false);
  EXPECT_EQ(LeerArchivo(sesion.Sistema(), kRuta), "uno\r\n");
}

TEST_F(CrearArchivoPrueba, UnaLineaQueNoSePuedeEscribirEsUnError) {
  // The folder is missing, so the line cannot be written even when starting over.
  EXPECT_THROW(CrearArchivo(sesion.Sistema(), "C:\\NO_EXISTE\\PEDIDOS.TXT", "uno", true),
               ErrorEjecucion);
}

}  // namespace
}  // namespace tolvane
