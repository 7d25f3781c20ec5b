// The sample scripts of examples/guiones/posix against a central folder that
// sets traps for the station: links to the station's database, to a file
// only its owner may read and to the download script itself, links under
// the names an upload script of the old kind would choose next, a pipe, a
// folder and names that hold a line break, start with a dash or hold a
// blank. The scripts alone, then the real program with them as its scripts.
// (The .cmd samples under Wine: tools/windows-guiones.sh.)

#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../EstacionDePrueba.h"
#include "../Guiones.h"
#include "Invariantes.h"
#include "ProgramaEnCurso.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/GeneradorEstacion.h"
#include "support/Programa.h"
#include "support/UnidadesDelSistema.h"

namespace tolvane {
namespace {

constexpr const char* kSubir = "C:\\PEDIDOS_AUTO\\Subir.cmd";
constexpr const char* kDescargar = "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd";
constexpr const char* kRecibido = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
constexpr const char* kSecreto = "la clave de otro usuario\n";

std::string Envio(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=ENVIAR;";
}

std::string Recepcion(const std::string& base) {
  return "@Server=;@DbName=" + base + ";@Usuario=vendedor1;@ParametroAdicional=Recibir;";
}

// What stands at a name itself: its type, and for a link where it points.
std::string LoQueHayEn(const std::filesystem::path& ruta) {
  struct stat info {};
  if (::lstat(ruta.c_str(), &info) != 0) return "nada";
  if (S_ISLNK(info.st_mode)) return "enlace a " + std::filesystem::read_symlink(ruta).string();
  if (S_ISFIFO(info.st_mode)) return "tubería";
  if (S_ISDIR(info.st_mode)) return "carpeta";
  return S_ISREG(info.st_mode) ? "archivo de " + std::to_string(info.st_size) + " bytes" : "otro";
}

unsigned Modo(const std::filesystem::path& ruta) {
  struct stat info {};
  return ::lstat(ruta.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class CarpetaCentralHostil : public prueba::PruebaDeEstacion {
 protected:
  void SetUp() override {
    if (const std::string razon = prueba::UsarUnidadesDelSistema(plataforma); !razon.empty()) {
      GTEST_SKIP() << razon;
    }
    PruebaDeEstacion::SetUp();
    sesion.Principal().conexion().Close();
    std::filesystem::create_directories(central_);
    std::filesystem::create_directories(Local("C:\\PEDIDOS_AUTO"));
    std::filesystem::create_directories(Local("C:\\RECIBIR\\PEDIDOS"));
    const std::filesystem::path muestras =
        std::filesystem::path(TOLVANE_FIXTURES_DIR) / "../../examples/guiones/posix";
    std::filesystem::copy_file(muestras / "Subir.cmd", Local(kSubir));
    std::filesystem::copy_file(muestras / "Descargar.cmd", Local(kDescargar));
    for (const char* guion : {kSubir, kDescargar}) {
      guiones_[guion] = {prueba::LeerBytes(Local(guion)), Modo(Local(guion))};
    }
    prueba::EscribirBytes(secreto_, kSecreto);
    std::filesystem::permissions(
        secreto_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }

  std::filesystem::path Raiz() const { return carpeta.Ruta() / "raiz"; }
  std::filesystem::path Datos() const { return carpeta.Ruta() / "datos"; }

  // The traps: each name of the central folder and what it is made to be.
  void Plantar() {
    const auto enlace = [&](const std::filesystem::path& destino, const std::string& nombre) {
      std::filesystem::create_symlink(destino, central_ / nombre);
      plantados_[nombre] = LoQueHayEn(central_ / nombre);
    };
    enlace(ArchivoDeBase("ORIGEN"), "A-base.TXT");
    enlace(secreto_, "B-secreto.TXT");
    enlace(Local(kDescargar), "C-guion.TXT");
    enlace(Raiz(), "D-carpeta.TXT");
    ASSERT_EQ(::mkfifo((central_ / "E-tuberia.TXT").c_str(), 0600), 0);
    plantados_["E-tuberia.TXT"] = "tubería";
    std::filesystem::create_directories(central_ / "F-carpeta.TXT");
    plantados_["F-carpeta.TXT"] = "carpeta";
    // Transfer files under names no upload makes: an order of each that
    // arrives at the station would show that the name was taken.
    int numero = 9000;
    for (const std::string nombre : {"x\nDescargar.cmd\n.TXT", "-rf.TXT", "con blanco.TXT",
                                     "Descargar.cmd\n.TXT", ".oculto.TXT"}) {
      prueba::EscribirBytes(central_ / nombre, ArchivoDeUnPedido(++numero));
      plantados_[nombre] = LoQueHayEn(central_ / nombre);
    }
    // An upload script of the old kind named its hidden copy after the
    // station, the time and its process: links under every such name of
    // the next seconds and processes overwrite whatever it copies.
    std::ifstream ultimoPid("/proc/sys/kernel/ns_last_pid");
    long pid = 0;
    ultimoPid >> pid;
    const std::time_t ahora = std::time(nullptr);
    for (std::time_t segundo = ahora; segundo < ahora + 8; ++segundo) {
      char hora[16];
      std::strftime(hora, sizeof hora, "%Y%m%d%H%M%S", std::localtime(&segundo));
      for (long proceso = pid; proceso < pid + 1500; ++proceso) {
        std::filesystem::create_symlink(ArchivoDeBase("ORIGEN"),
                                        central_ / (".A-" + std::string(hora) + "-" +
                                                    std::to_string(proceso) + ".TXT.parcial"));
      }
    }
  }

  // A transfer file of one order of the number `numero`.
  std::string ArchivoDeUnPedido(int numero) {
    Conectar("OTRA");
    GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                   {.pedidos = 1, .lineasPorPedido = 1, .primerNumero = numero});
    sesion.Principal().conexion().Close();
    prueba::EscribirGuion(kSubir, prueba::kSaleCon0);
    prueba::ProgramaEnCurso envio(Raiz(), Datos());
    EXPECT_EQ(prueba::Ejecutar(envio, Envio("OTRA")), 0) << envio.Errores();
    const std::string archivo = prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"));
    std::filesystem::remove(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT"));
    std::filesystem::copy_file(
        std::filesystem::path(TOLVANE_FIXTURES_DIR) / "../../examples/guiones/posix/Subir.cmd",
        Local(kSubir), std::filesystem::copy_options::overwrite_existing);
    return archivo;
  }

  // The uploads: regular files of the central folder with plain names.
  std::vector<std::filesystem::path> Subidas() const {
    std::vector<std::filesystem::path> subidas;
    for (const auto& entrada : std::filesystem::directory_iterator(central_)) {
      const std::string nombre = entrada.path().filename().string();
      if (entrada.is_regular_file() && !entrada.is_symlink() && !plantados_.contains(nombre) &&
          nombre.starts_with("A-")) {
        subidas.push_back(entrada.path());
      }
    }
    return subidas;
  }

  std::map<ClavePedido, long> EnEstacion(const std::string& base) {
    Conectar(base);
    std::map<ClavePedido, long> pedidos = prueba::RenglonesPorPedido(sesion.Principal());
    sesion.Principal().conexion().Close();
    return pedidos;
  }

  // The station's database is whole and still a database.
  void BaseIntacta(const std::string& base, const std::string& cuando) {
    const prueba::Ejecucion control = prueba::EjecutarPrograma(
        "/usr/bin/sqlite3", {ArchivoDeBase(base).string(), "PRAGMA integrity_check"},
        {{"PATH", "/usr/bin:/bin"}}, carpeta.Ruta());
    EXPECT_EQ(control.salida, "ok\n") << cuando << ": " << control.errores;
  }

  // Nothing planted was taken, moved, followed or changed.
  void NadaPlantadoCambio(const std::string& cuando) {
    for (const auto& [nombre, que] : plantados_) {
      EXPECT_EQ(LoQueHayEn(central_ / nombre), que) << cuando << ": " << nombre;
    }
    EXPECT_EQ(prueba::LeerBytes(secreto_), kSecreto) << cuando;
    EXPECT_EQ(Modo(secreto_), 0600u) << cuando;
    for (const auto& [guion, como] : guiones_) {
      EXPECT_EQ(prueba::LeerBytes(Local(guion)), como.first) << cuando << ": " << guion;
      EXPECT_EQ(Modo(Local(guion)), como.second) << cuando << ": " << guion;
    }
    // No byte of the secret or of a database reached the station's folders.
    for (auto it = std::filesystem::recursive_directory_iterator(Raiz());
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      if (!it->is_regular_file() || it->is_symlink()) continue;
      const std::string bytes = prueba::LeerBytes(it->path());
      EXPECT_EQ(bytes.find("la clave de otro"), std::string::npos) << cuando << ": " << it->path();
      EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos) << cuando << ": " << it->path();
    }
  }

  std::map<std::string, std::string> Entorno() const {
    return {{"CENTRAL", central_.string()}, {"ESTACION", "A"}};
  }

  std::filesystem::path central_ = std::filesystem::absolute(carpeta.Ruta() / "central");
  std::filesystem::path secreto_ = carpeta.Ruta() / "secreto.txt";
  std::map<std::string, std::string> plantados_;
  // Each script's bytes and mode as copied.
  std::map<std::string, std::pair<std::string, unsigned>> guiones_;
};

TEST_F(CarpetaCentralHostil, LosGuionesDeEjemploNoCaenEnSusTrampas) {
  Conectar("ORIGEN");
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 3, .lineasPorPedido = 2, .primerNumero = 1});
  sesion.Principal().conexion().Close();
  Conectar("RECEPTORA");
  sesion.Principal().conexion().Close();
  Plantar();
  if (HasFatalFailure()) return;

  // The export, with the sample upload script.
  prueba::ProgramaEnCurso envio(Raiz(), Datos(), Entorno());
  EXPECT_EQ(prueba::Ejecutar(envio, Envio("ORIGEN")), 0) << envio.Errores();
  BaseIntacta("ORIGEN", "después de subir");
  const std::map<ClavePedido, long> enviados = EnEstacion("ORIGEN");
  EXPECT_EQ(enviados.size(), 3u);
  Conectar("ORIGEN");
  EXPECT_EQ(Pendientes(), 0);
  sesion.Principal().conexion().Close();
  std::vector<std::filesystem::path> subidas = Subidas();
  ASSERT_EQ(subidas.size(), 1u);
  EXPECT_EQ(prueba::LeerBytes(subidas[0]),
            prueba::LeerBytes(Local("C:\\PEDIDOS_AUTO\\PEDIDOS.TXT")));
  EXPECT_EQ(Modo(subidas[0]) & 0027u, 0u) << "the central folder's group may read it, no one else";
  const std::string subido = prueba::LeerBytes(subidas[0]);
  NadaPlantadoCambio("después de subir");

  // The download script alone: it takes the upload, and only that.
  const prueba::Ejecucion descarga = prueba::EjecutarPrograma(
      "/bin/sh",
      {"-c", "cd \"$1\" && exec ./Descargar.cmd", "sh", Local("C:\\RECIBIR\\PEDIDOS").string()},
      {{"PATH", "/usr/bin:/bin"}, {"CENTRAL", central_.string()}}, carpeta.Ruta());
  EXPECT_EQ(descarga.codigo, 0) << descarga.errores;
  EXPECT_EQ(LoQueHayEn(Local(kRecibido)), "archivo de " + std::to_string(subido.size()) + " bytes");
  EXPECT_EQ(prueba::LeerBytes(Local(kRecibido)), subido);
  EXPECT_EQ(Modo(Local(kRecibido)), 0600u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(subidas[0])))
      << "what was taken is removed";
  // It names what it leaves, and no name of the central folder writes a line
  // of its own.
  EXPECT_NE(descarga.errores.find("x?Descargar.cmd?.TXT"), std::string::npos) << descarga.errores;
  std::istringstream lineas(descarga.errores);
  for (std::string linea; std::getline(lineas, linea);) {
    EXPECT_TRUE(linea.starts_with("Descargar.cmd: se deja en ")) << linea;
  }
  NadaPlantadoCambio("después de descargar");

  // The import of what it brought, then another round through the program.
  prueba::ProgramaEnCurso recepcion(Raiz(), Datos(), Entorno());
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  EXPECT_EQ(EnEstacion("RECEPTORA"), enviados);
  Conectar("ORIGEN");
  GenerarPedidos(sesion.Principal().conexion().MotorAbierto(),
                 {.pedidos = 2, .lineasPorPedido = 3, .primerNumero = 50});
  sesion.Principal().conexion().Close();
  EXPECT_EQ(prueba::Ejecutar(envio, Envio("ORIGEN")), 0) << envio.Errores();
  EXPECT_EQ(prueba::Ejecutar(recepcion, Recepcion("RECEPTORA")), 0) << recepcion.Errores();
  EXPECT_EQ(EnEstacion("RECEPTORA"), EnEstacion("ORIGEN")) << "each order once, none planted";
  EXPECT_EQ(EnEstacion("ORIGEN").size(), 5u);
  EXPECT_TRUE(Subidas().empty());
  EXPECT_FALSE(std::filesystem::exists(Local("C:\\RECIBIR\\PEDIDOS\\RECHAZADOS")));
  BaseIntacta("ORIGEN", "al final");
  BaseIntacta("RECEPTORA", "al final");
  NadaPlantadoCambio("al final");
  // What the download script leaves between runs: nothing.
  EXPECT_TRUE(std::filesystem::is_empty(Local("C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO")));
}

}  // namespace
}  // namespace tolvane

#endif
