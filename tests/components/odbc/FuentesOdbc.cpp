#include "FuentesOdbc.h"

#include <stdlib.h>

#include <fstream>

#include "components/sqlite/MotorSqlite.h"
#include "components/sqlite/UbicacionBase.h"

namespace tolvane::prueba {
namespace {

bool Escribir(const std::filesystem::path& carpeta) {
  std::ofstream(carpeta / "odbcinst.ini")
      << "[" << kDriverSqlite
      << "]\nDescription=SQLite 3 (libsqliteodbc)\nDriver=" << TOLVANE_DRIVER_SQLITE << "\n\n["
      << kDriverServidor
      << "]\nDescription=Stand-in for SQL Server's drivers\nDriver=" << TOLVANE_DRIVER_PRUEBA
      << "\n";
  std::ofstream(carpeta / "odbc.ini")
      << "[" << kDsnSqlite << "]\nDriver=" << kDriverSqlite
      << "\nDatabase=" << (carpeta / "dsn.db").string() << "\n\n[" << kDsnServidor
      << "]\nDriver=" << kDriverServidor << "\nServer=srv01.ejemplo.local\n";
  setenv("ODBCSYSINI", carpeta.c_str(), 1);
  setenv("ODBCINI", (carpeta / "odbc.ini").c_str(), 1);
  return true;
}

}  // namespace

const std::filesystem::path& ConfiguracionOdbc() {
  static const CarpetaTemporal carpeta;  // removed when the test program ends
  [[maybe_unused]] static const bool escrita = Escribir(carpeta.Ruta());
  return carpeta.Ruta();
}

namespace {

// Before main: a test that reached the driver manager first would fix its
// folder for the whole program.
[[maybe_unused]] const std::filesystem::path& kConfiguracionOdbc = ConfiguracionOdbc();

}  // namespace

std::filesystem::path ArchivoDsn() {
  return ConfiguracionOdbc() / "dsn.db";
}

std::string CadenaSqlite(const std::filesystem::path& archivo) {
  ConfiguracionOdbc();
  return "DRIVER={" + std::string(kDriverSqlite) + "};Database=" + archivo.string();
}

bool ConectarPorOdbc(clsConexion& conexion, const std::string& base) {
  const std::filesystem::path archivo = ArchivoDeBase(base);
  // The embedded backend makes the station: the ODBC driver would make an
  // empty file.
  if (!std::filesystem::exists(archivo)) CrearEstacion(base);
  conexion.BaseDeDatos = base;
  return conexion.Conectar(true, 3, CadenaSqlite(archivo), true, true);
}

std::string ComoEnElRegistro(std::string_view texto) {
  std::string escrito;
  for (const char c : texto) {
    if (c == '\r') {
      escrito += "\\r";
    } else if (c == '\n') {
      escrito += "\\n";
    } else {
      escrito += c;
    }
  }
  return escrito;
}

ServidorDePrueba::ServidorDePrueba(const std::filesystem::path& carpeta, AmbienteDePrueba& ambiente,
                                   std::string_view guion)
    : guion_(carpeta / "guion.txt") {
  ConfiguracionOdbc();
  EscribirBytes(guion_, guion);
  std::filesystem::remove(guion_.string() + ".registro");
  ambiente.variables["TOLVANE_ODBC_DRIVER"] = std::string(kDriverServidor);
  ambiente.variables["TOLVANE_ODBC_OPCIONES"] = "GUION=" + guion_.string();
}

bool ServidorDePrueba::Conectar(clsConexion& conexion) const {
  conexion.Servidor = "SRV01";
  conexion.BaseDeDatos = "VENTAS";
  conexion.Usuario = "sa";
  conexion.Password = "secreta";
  return conexion.Conectar(false, 3, "", true, true);
}

std::vector<std::string> ServidorDePrueba::Registro() const {
  std::ifstream archivo(guion_.string() + ".registro");
  std::vector<std::string> lineas;
  for (std::string linea; std::getline(archivo, linea);) lineas.push_back(linea);
  return lineas;
}

std::vector<std::string> ServidorDePrueba::Ejecutadas() const {
  constexpr std::string_view kEjecutar = "EJECUTAR ";
  std::vector<std::string> lotes;
  for (const std::string& linea : Registro()) {
    if (linea.starts_with(kEjecutar)) lotes.push_back(linea.substr(kEjecutar.size()));
  }
  return lotes;
}

}  // namespace tolvane::prueba
