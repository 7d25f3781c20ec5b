// What the program makes is its user's own whatever the umask: under cron's
// umask 022 a new station, an export, an import that sets an order aside and
// the run journal leave no file another user can read and no folder another
// user can enter. The real program, as a scheduler starts it. (On Windows a
// new file takes the permissions its folder passes on: nothing to test.)

#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../Guiones.h"
#include "support/PlataformaDePrueba.h"
#include "support/Programa.h"

namespace tolvane {
namespace {

// Sets the process's umask (and so its children's) for the life of the
// object.
class MascaraDePermisos {
 public:
  explicit MascaraDePermisos(mode_t mascara) : anterior_(::umask(mascara)) {}
  ~MascaraDePermisos() { ::umask(anterior_); }
  MascaraDePermisos(const MascaraDePermisos&) = delete;
  MascaraDePermisos& operator=(const MascaraDePermisos&) = delete;

 private:
  mode_t anterior_;
};

class Permisos : public prueba::PruebaConPlataforma {
 protected:
  prueba::Ejecucion Tolvane(const std::vector<std::string>& argumentos) {
    return prueba::EjecutarPrograma(TOLVANE_PROGRAMA, argumentos,
                                    {{"PATH", "/usr/bin:/bin"},
                                     {"HOME", carpeta.Ruta().string()},
                                     {"TOLVANE_RAIZ", raiz_.string()},
                                     {"TOLVANE_DATOS", datos_.string()},
                                     {"QT_QPA_PLATFORM", "no-existe"}},
                                    carpeta.Ruta());
  }

  std::filesystem::path raiz_ = carpeta.Ruta() / "raiz";
  std::filesystem::path datos_ = carpeta.Ruta() / "datos";
};

TEST_F(Permisos, LoQueCreaElProgramaEsDeSuUsuario) {
  // The scripts and their folders are the test's, only its own.
  const std::filesystem::path envio = raiz_ / "c" / "PEDIDOS_AUTO";
  const std::filesystem::path recepcion = raiz_ / "c" / "RECIBIR" / "PEDIDOS";
  for (const auto& carpetaDelGuion : {envio, recepcion, recepcion / "PEDIDOS_AUTO"}) {
    std::filesystem::create_directories(carpetaDelGuion);
    std::filesystem::permissions(carpetaDelGuion, std::filesystem::perms::owner_all);
  }
  prueba::EscribirBytes(envio / "Subir.cmd", prueba::kSubidaAlMismoEquipo.sh);
  std::filesystem::permissions(envio / "Subir.cmd", std::filesystem::perms::owner_all);
  prueba::EscribirBytes(recepcion / "Descargar.cmd", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(recepcion / "Descargar.cmd", std::filesystem::perms::owner_all);
  const std::set<std::filesystem::path> delTest = {raiz_,
                                                   raiz_ / "c",
                                                   raiz_ / "c" / "RECIBIR",
                                                   envio,
                                                   recepcion,
                                                   recepcion / "PEDIDOS_AUTO",
                                                   envio / "Subir.cmd",
                                                   recepcion / "Descargar.cmd"};

  const MascaraDePermisos comoCron(022);
  prueba::Ejecucion corrida = Tolvane({"crear-estacion", "--base", "RECEPTORA"});
  ASSERT_EQ(corrida.codigo, 0) << corrida.errores;
  corrida = Tolvane({"generar-estacion", "--base", "ORIGEN", "--pedidos", "3", "--lineas", "2"});
  ASSERT_EQ(corrida.codigo, 0) << corrida.errores;
  corrida = Tolvane({"@Server=;@DbName=ORIGEN;@Usuario=vendedor1;@ParametroAdicional=ENVIAR;"});
  ASSERT_EQ(corrida.codigo, 0) << corrida.errores;
  // The station refuses one order: it is set aside with its reason.
  const prueba::Ejecucion disparador = prueba::EjecutarPrograma(
      "/usr/bin/sqlite3",
      {(datos_ / "RECEPTORA.db").string(),
       "CREATE TRIGGER rechazo BEFORE INSERT ON MV_CPTEINSUMOS WHEN NEW.IDCOMPROBANTE = "
       "'000100000002X' BEGIN SELECT RAISE(ABORT, 'dado de baja'); END"},
      {{"PATH", "/usr/bin:/bin"}}, carpeta.Ruta());
  ASSERT_EQ(disparador.codigo, 0) << disparador.errores;
  corrida = Tolvane({"@Server=;@DbName=RECEPTORA;@Usuario=vendedor1;@ParametroAdicional=Recibir;"});
  ASSERT_EQ(corrida.codigo, 11) << corrida.salida << corrida.errores;

  // What the checks must have seen, so that they mean something.
  std::set<std::string> vistos;
  for (auto it = std::filesystem::recursive_directory_iterator(carpeta.Ruta());
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::filesystem::path& ruta = it->path();
    if (ruta.parent_path() == carpeta.Ruta() && ruta != raiz_ && ruta != datos_) {
      it.disable_recursion_pending();  // the test's own output
      continue;
    }
    if (delTest.contains(ruta)) continue;
    struct stat info {};
    ASSERT_EQ(::lstat(ruta.c_str(), &info), 0) << ruta;
    const std::string nombre = ruta.filename().string();
    vistos.insert(nombre.starts_with("PEDIDOS_2") ? nombre.substr(nombre.size() - 11) : nombre);
    if (S_ISDIR(info.st_mode)) {
      EXPECT_EQ(info.st_mode & 0027, 0u) << ruta << std::oct << " " << (info.st_mode & 07777);
    } else {
      EXPECT_TRUE(S_ISREG(info.st_mode)) << ruta;
      EXPECT_EQ(info.st_mode & 0077, 0u) << ruta << std::oct << " " << (info.st_mode & 07777);
    }
  }
  for (const char* esperado :
       {"datos", "ORIGEN.db", "RECEPTORA.db", "KT_JWHLTTUEHPMD.db", "tolvane.jsonl", "TOLVANE",
        "tolvane.lck", "PEDIDOS.TXT", "RECHAZADOS", "_MOTIVO.TXT"}) {
    EXPECT_TRUE(vistos.contains(esperado)) << esperado;
  }
}

}  // namespace
}  // namespace tolvane

#endif
