// Writes the differences report from a fresh embedded database into the
// folder given as its argument, and prints the page head.
#include <iostream>
#include <string>

#include "components/motores/MotoresReales.h"
#include "suite/SesionPorDefecto.h"
#include "suite/clsConexion.h"
#include "suite/clsCtrlDiff_HTM.h"

// Nothing of a backend's API reaches a program that uses the package
// (and no installed header brings one in: see CMakeLists.txt).
#if defined(SQL_SUCCESS) || defined(SQLITE_OK)
#error "a database backend's header reached a program that uses the package"
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: consumidor FOLDER\n";
    return 2;
  }
  const std::string carpeta = argv[1];
  tolvane::InstalarMotores(tolvane::MotoresReales());
  tolvane::CrearEstacionEmbebida(tolvane::Os(), carpeta + "/consumidor.db");
  tolvane::Cnn().BaseDeDatos = carpeta + "/consumidor.db";
  if (!tolvane::Cnn().Conectar(false, 3, "", true, true)) {
    std::cerr << "consumidor: " << tolvane::Cnn().UltimoError() << '\n';
    return 1;
  }
  tolvane::clsCtrlDiff_HTM informe;
  informe.writeStyleCSS(carpeta);
  informe.writeHTML(tolvane::Valor(carpeta + "/diferencias.htm"),
                    tolvane::Valor("Desde otro programa"), tolvane::Valor(), "", "", "", "", "", "",
                    "", "", "", {});
  std::cout << informe.getCabeceraHTML("Consumidor", true) << '\n';
  return 0;
}
