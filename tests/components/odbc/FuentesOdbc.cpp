/*
 * Sets up the ODBC configuration for the test process and turns paths and settings into the form
 * the drivers read. Off Windows, a function-local static temporary folder receives odbcinst.ini
 * and odbc.ini once, and ODBCSYSINI and ODBCINI are pointed at it; a namespace-scope reference
 * forces this before main. Under Wine the folder comes from the build macro instead, and host
 * paths are asked of Wine's wine_get_unix_file_name export. Each helper calls ConfiguracionOdbc
 * first, so the configuration exists before any driver is reached. ServidorDePrueba writes its
 * script, clears the old log and sets the environment; Registro and Ejecutadas read the log the
 * driver writes beside the script.
 */
#include "FuentesOdbc.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

#include "components/sqlite/MotorSqlite.h"
#include "components/sqlite/UbicacionBase.h"

namespace tolvane::prueba {

#ifdef _WIN32

// Under Wine the build writes the files and CTest names their folder
// (cmake/OdbcDeWindows.cmake): the driver manager is the host's and reads
// the Unix environment, which this program cannot change.
const std::filesystem::path& ConfiguracionOdbc() {
  // Initialised once from TOLVANE_ODBC_INI; nothing is written on this platform.
  static const std::filesystem::path carpeta = TOLVANE_ODBC_INI;
  return carpeta;
}

std::string RutaDelAnfitrion(const std::filesystem::path& ruta) {
  using Convertir = char* (*)(const wchar_t*);
  // Resolved once per process; when the export is absent, every call throws on the next line.
  static const auto convertir = reinterpret_cast<Convertir>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convertir == nullptr) throw std::runtime_error("the ODBC tests run under Wine only");
  // Wine names only what exists: the nearest folder that does, and the rest
  // after it.
  std::filesystem::path existente = std::filesystem::absolute(ruta);
  std::filesystem::path resto;
  // Climbs until Wine converts a prefix. Example: for C:\a\b\c.db where only C:\a exists, resto
  // grows to c.db, then b/c.db, and the result is the host form of C:\a followed by "/b/c.db".
  for (;;) {
    if (char* unix = convertir(existente.c_str()); unix != nullptr) {
      std::string nombre = unix;
      // The converted name is freed from the process heap once it has been copied.
      HeapFree(GetProcessHeap(), 0, unix);
      for (const auto& parte : resto) nombre += "/" + parte.string();
      return nombre;
    }
    // At the root with nothing converted there is no prefix left, so the loop ends by throwing.
    if (existente == existente.root_path())
      throw std::runtime_error("no host path for " + ruta.string());
    // The new part goes in front, so resto keeps the original order.
    resto = resto.empty() ? existente.filename() : existente.filename() / resto;
    existente = existente.parent_path();
  }
}

#else

namespace {

// Returns a bool only so that it can initialise the static in ConfiguracionOdbc.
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
  // Overwrite flag 1 replaces any value inherited from the parent environment.
  setenv("ODBCSYSINI", carpeta.c_str(), 1);
  setenv("ODBCINI", (carpeta / "odbc.ini").c_str(), 1);
  return true;
}

}  // namespace

const std::filesystem::path& ConfiguracionOdbc() {
  static const CarpetaTemporal carpeta;  // removed when the test program ends
  // A second static runs Escribir exactly once, after carpeta exists.
  [[maybe_unused]] static const bool escrita = Escribir(carpeta.Ruta());
  return carpeta.Ruta();
}

namespace {

// Before main: a test that reached the driver manager first would fix its
// folder for the whole program.
[[maybe_unused]] const std::filesystem::path& kConfiguracionOdbc = ConfiguracionOdbc();

}  // namespace

// Off Wine, the drivers read the test's own paths unchanged.
std::string RutaDelAnfitrion(const std::filesystem::path& ruta) {
  return ruta.string();
}

#endif

std::filesystem::path ArchivoDsn() {
  return ConfiguracionOdbc() / "dsn.db";
}

std::string CadenaSqlite(const std::filesystem::path& archivo) {
  // Called for its side effect, so the driver section exists before the string is used.
  ConfiguracionOdbc();
  return "DRIVER={" + std::string(kDriverSqlite) + "};Database=" + RutaDelAnfitrion(archivo);
}

bool ConectarPorOdbc(Enlace& conexion, const std::string& base) {
  const std::filesystem::path archivo = ArchivoDeBase(Os(), base);
  // The embedded backend makes the station: the ODBC driver would make an
  // empty file.
  if (!std::filesystem::exists(archivo)) CrearEstacion(Os(), base);
  // The base name is set before Conectar, and the connection string chooses the driver.
  conexion.BaseDeDatos = base;
  return conexion.Conectar(CadenaSqlite(archivo));
}

// Example: "a\r\nb" becomes a, backslash, r, backslash, n, b; every other character, including a
// backslash, is copied as is.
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
  // Removing the previous log leaves only this object's events for Registro to read.
  std::filesystem::remove(guion_.string() + ".registro");
  ambiente.variables["TOLVANE_ODBC_DRIVER"] = std::string(kDriverServidor);
  ambiente.variables["TOLVANE_ODBC_OPCIONES"] = "GUION=" + RutaDelAnfitrion(guion_);
}

bool ServidorDePrueba::Conectar(Enlace& conexion) const {
  conexion.Servidor = "SRV01";
  conexion.BaseDeDatos = "VENTAS";
  conexion.Usuario = "sa";
  conexion.Password = "secreta";
  return conexion.Conectar();
}

// A log that does not exist yet gives an empty vector, because the stream fails at once.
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
    // Keeps the text after the prefix: the batch as logged, with CR and LF escaped.
    if (linea.starts_with(kEjecutar)) lotes.push_back(linea.substr(kEjecutar.size()));
  }
  return lotes;
}

}  // namespace tolvane::prueba
