#include "components/sqlite/BaseSqlite.h"

#include <sqlite3.h>

#include <string>

#include "components/conexion/Errores.h"
#include "components/dialecto/ErroresSqlite.h"
#include "components/sqlite/DefensaSqlite.h"
#include "components/sqlite/TrazaSqlite.h"
#include "os/Permisos.h"

namespace tolvane {

// The dialect layer names SQLite's result codes without sqlite3.h.
static_assert(codigo_sqlite::kError == SQLITE_ERROR && codigo_sqlite::kPermiso == SQLITE_PERM &&
              codigo_sqlite::kOcupada == SQLITE_BUSY &&
              codigo_sqlite::kBloqueada == SQLITE_LOCKED &&
              codigo_sqlite::kSoloLectura == SQLITE_READONLY &&
              codigo_sqlite::kEntradaSalida == SQLITE_IOERR &&
              codigo_sqlite::kDanada == SQLITE_CORRUPT && codigo_sqlite::kLlena == SQLITE_FULL &&
              codigo_sqlite::kNoAbre == SQLITE_CANTOPEN &&
              codigo_sqlite::kRestriccion == SQLITE_CONSTRAINT &&
              codigo_sqlite::kNoEsBase == SQLITE_NOTADB &&
              codigo_sqlite::kRestriccionNoNula == SQLITE_CONSTRAINT_NOTNULL &&
              codigo_sqlite::kClavePrimaria == SQLITE_CONSTRAINT_PRIMARYKEY &&
              codigo_sqlite::kUnica == SQLITE_CONSTRAINT_UNIQUE &&
              codigo_sqlite::kRowid == SQLITE_CONSTRAINT_ROWID);

namespace {

[[noreturn]] void Fallar(int codigo, std::string_view mensaje, std::string_view contexto) {
  throw ErrorDeBase({ErrorDeSqlite(codigo, mensaje, contexto)});
}

bool SinTablas(sqlite3* base, std::string_view contexto, TrazaSql* traza) {
  sqlite3_stmt* crudo = nullptr;
  if (sqlite3_prepare_v2(base, "SELECT 1 FROM sqlite_master LIMIT 1", -1, &crudo, nullptr) !=
      SQLITE_OK) {
    FallarConUltimoError(base, contexto);
  }
  const Sentencia sentencia(crudo);
  TrazarEnSqlite(traza, crudo, {});
  const int paso = sqlite3_step(crudo);
  if (paso != SQLITE_ROW && paso != SQLITE_DONE) FallarConUltimoError(base, contexto);
  return paso == SQLITE_DONE;
}

std::string ContextoDeBase(const std::filesystem::path& archivo) {
  return "base de datos '" + archivo.string() + "'";
}

// `archivo` as a URI of SQLite's ("file:///home/ana/VENTAS.db",
// "file:///C:/datos/VENTAS.db"), the characters a URI gives a meaning to
// escaped, and `parametros` after it.
std::string UriDeArchivo(const std::filesystem::path& archivo, std::string_view parametros) {
  std::error_code error;
  const std::filesystem::path absoluta = std::filesystem::absolute(archivo, error);
  const std::u8string ruta = (error ? archivo : absoluta).generic_u8string();
  std::string uri = ruta.starts_with(u8"/") ? "file://" : "file:///";
  for (const char8_t c : ruta) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + std::string(parametros);
}

// How a look that changes nothing opens the file. A database in WAL mode
// whose log is empty or gone holds everything in its file, which is read as
// it stands (immutable): SQLite would otherwise make the -wal and -shm files
// and, read-only, could not remove them. One whose log holds commits is read
// with them, its -shm opened read-only, so that nothing is written to it
// either; without its -shm only a connection that writes can read the log.
std::string AperturaSinCambios(const std::filesystem::path& archivo, std::string_view contexto) {
  std::error_code error;
  const std::filesystem::path registro = archivo.string() + "-wal";
  const auto largo = std::filesystem::file_size(registro, error);
  if (error || largo == 0) return UriDeArchivo(archivo, "mode=ro&immutable=1");
  if (!std::filesystem::exists(archivo.string() + "-shm", error)) {
    Fallar(SQLITE_CANTOPEN,
           "su registro '" + registro.string() +
               "' guarda cambios y falta su -shm: solo una conexión que escribe puede leerlo",
           contexto);
  }
  return UriDeArchivo(archivo, "mode=ro&readonly_shm=1");
}

}  // namespace

void CerrarBase::operator()(sqlite3* base) const noexcept {
  sqlite3_close_v2(base);
}

void FinalizarSentencia::operator()(sqlite3_stmt* sentencia) const noexcept {
  sqlite3_finalize(sentencia);
}

void FallarConUltimoError(sqlite3* base, std::string_view contexto) {
  Fallar(sqlite3_extended_errcode(base), sqlite3_errmsg(base), contexto);
}

void EjecutarDirecto(sqlite3* base, const char* sql, std::string_view contexto, TrazaSql* traza) {
  TrazarEnSqlite(traza, base, sql);
  if (sqlite3_exec(base, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    FallarConUltimoError(base, contexto);
  }
}

// When two programs make the same new file at once, the second finds the
// schema made by the first.
void CrearEsquemaSiFalta(sqlite3* base, const std::filesystem::path& archivo,
                         const std::string& ddl, TrazaSql* traza) {
  const std::string contexto = ContextoDeBase(archivo);
  if (!SinTablas(base, contexto, traza)) return;
  EjecutarDirecto(base, "BEGIN IMMEDIATE", contexto, traza);
  try {
    if (SinTablas(base, contexto, traza)) {
      EjecutarDirecto(base, ddl.c_str(), "creación del esquema de la " + contexto, traza);
    }
    EjecutarDirecto(base, "COMMIT", contexto, traza);
  } catch (...) {
    sqlite3_exec(base, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::shared_ptr<sqlite3> AbrirBaseSqlite(const std::filesystem::path& archivo,
                                         int esperaMilisegundos, AperturaBase apertura,
                                         TrazaSql* traza) {
  const std::string contexto = ContextoDeBase(archivo);
  const bool crear = apertura == AperturaBase::kCrearSiFalta;
  const bool soloLectura = apertura == AperturaBase::kSoloLectura;
  const std::filesystem::path carpeta = archivo.parent_path();
  std::error_code error;
  if (crear && !carpeta.empty()) CrearCarpetasPropias(carpeta, error);
  if (!crear && !std::filesystem::exists(archivo, error)) {
    throw ErrorDeBase({ErrorSinEstacion(archivo, SinEstacion::kNoExiste)});
  }
  if (!carpeta.empty() && !std::filesystem::is_directory(carpeta, error)) {
    Fallar(SQLITE_CANTOPEN, "no existe la carpeta '" + carpeta.string() + "'", contexto);
  }
  if (std::filesystem::is_directory(archivo, error)) {
    Fallar(SQLITE_CANTOPEN, "es una carpeta, no un archivo", contexto);
  }
  // Counting every allocation for sqlite3_memory_used takes a lock of its
  // own; nothing here asks for those figures. Refused, harmlessly, once SQLite
  // has started.
  static const int sinEstadisticas = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  static_cast<void>(sinEstadisticas);
  // SQLite would make a new file readable by everyone the umask lets in; its
  // -wal, -shm and journal files take the main file's permissions.
  if (crear) CrearArchivoPropio(archivo);
  sqlite3* crudo = nullptr;
  // A connection serves the thread that opened it: SQLite need not lock it
  // on every call.
  // SQLite takes the name in UTF-8 on every system (a Windows path is wide).
  const std::u8string nombre = archivo.u8string();
  const std::string uri = soloLectura ? AperturaSinCambios(archivo, contexto) : std::string();
  const int abierta =
      soloLectura
          ? sqlite3_open_v2(uri.c_str(), &crudo,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
          : sqlite3_open_v2(
                reinterpret_cast<const char*>(nombre.c_str()), &crudo,
                SQLITE_OPEN_READWRITE | (crear ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX,
                nullptr);
  std::shared_ptr<sqlite3> base(crudo, CerrarBase{});
  if (crudo == nullptr) Fallar(SQLITE_NOMEM, "sin memoria", contexto);
  if (abierta != SQLITE_OK) FallarConUltimoError(crudo, contexto);
  sqlite3_extended_result_codes(crudo, 1);
  EndurecerConexion(crudo);
  sqlite3_busy_timeout(crudo, esperaMilisegundos);
  sqlite3_db_config(crudo, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(crudo, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Reading the schema finds a file that is no database, cannot be read or
  // is held by another connection.
  const bool vacia = SinTablas(crudo, contexto, traza);
  if (vacia && !crear) throw ErrorDeBase({ErrorSinEstacion(archivo, SinEstacion::kSinTablas)});
  if (soloLectura) return base;
  if (sqlite3_db_readonly(crudo, "main") == 1) Fallar(SQLITE_READONLY, {}, contexto);
  EjecutarDirecto(crudo, "PRAGMA journal_mode = WAL", contexto, traza);
  EjecutarDirecto(crudo, "PRAGMA foreign_keys = ON", contexto, traza);
  return base;
}

}  // namespace tolvane
