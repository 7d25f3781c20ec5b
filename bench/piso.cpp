// piso: the least a transfer's work takes on SQLite itself, for bench/run.
// It shares no code with tolvane: only the SQLite library it is built with.
//
//   piso exportar BASE ARCHIVO
//     In one transaction, reads the pending headers and, for each, its lines
//     (one prepared query), writes them to ARCHIVO as text in the transfer
//     file's order, one line each (numbers as their shortest text, texts
//     between apostrophes as they stand: no quoting rules, no conversion of
//     dates or of the character set), puts the file on disk and marks the
//     orders with one UPDATE.
//   piso importar ORIGEN BASE
//     In one transaction, inserts the rows of ORIGEN's pending orders (the 28
//     header and 23 line columns a transfer file carries, in the file's
//     order) into the station BASE by prepared INSERTs with their values
//     bound, into the base tables MV_CPTE and MV_CPTEINSUMOS: their keys,
//     checks and defaults apply, the views' triggers do not run. ORIGEN is a
//     station that imported the file, so that BASE receives the very values
//     an import stores.
//
// Both open their databases as tolvane does (WAL, foreign keys on). Exit
// code 0; 1 with SQLite's message on standard error; 2 for a wrong command.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr const char* kColumnasCabecera =
    "TC, IDCOMPROBANTE, IDCOMPLEMENTO, FECHA, FECHAESTFIN, CUENTA, NOMBRE, DOMICILIO, "
    "IDPROVINCIA, CODIGOPOSTAL, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IDCOND_CPRA_VTA, "
    "CLASEPRECIO, IMPORTE, IMPORTE_S_IVA, PORCDESCUENTO1, IMPDESCUENTO1, IDVENDEDOR, "
    "IMPORTEINSUMOS, IMPORTEIVA, IMPORTEIVAREC, IMPORTEIMPUESTOSINTERNOS, IDLISTA, NETOGRAVADO, "
    "NETONOGRAVADO, IDDEPOSITO";
constexpr int kCuantasCabecera = 28;
constexpr const char* kColumnasRenglon =
    "TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, DESCRIPCION, IDUNIDAD, CANTIDADUD, CANTIDAD, "
    "COSTO, IMPORTE, IMPORTE_S_IVA, IMPUESTOS, TOTAL, IDLISTA, CLASEPRECIO, TIPOLISTA, PORCDTO, "
    "IMPORTEDTO, ALICIVA, TOTALFINAL, IDCAJA, IDDEPOSITO, SECUENCIA";
constexpr int kCuantasRenglon = 23;
constexpr const char* kPendientes =
    " WHERE TC='NP' AND (NROCOMPROBANTEASOCIADO='' OR NROCOMPROBANTEASOCIADO IS NULL)";

class Base {
 public:
  explicit Base(const char* archivo) {
    if (sqlite3_open_v2(archivo, &base_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      Fallar();
    }
    Ejecutar("PRAGMA journal_mode = WAL");
    Ejecutar("PRAGMA foreign_keys = ON");
  }
  ~Base() { sqlite3_close_v2(base_); }
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  void Ejecutar(const char* sql) {
    if (sqlite3_exec(base_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fallar();
  }
  sqlite3_stmt* Preparar(const std::string& sql) {
    sqlite3_stmt* sentencia = nullptr;
    if (sqlite3_prepare_v2(base_, sql.c_str(), -1, &sentencia, nullptr) != SQLITE_OK) Fallar();
    return sentencia;
  }
  // Steps `sentencia` once: true for a row, false when done.
  bool Paso(sqlite3_stmt* sentencia) {
    const int paso = sqlite3_step(sentencia);
    if (paso != SQLITE_ROW && paso != SQLITE_DONE) Fallar();
    return paso == SQLITE_ROW;
  }
  [[noreturn]] void Fallar() { throw std::runtime_error(sqlite3_errmsg(base_)); }

 private:
  sqlite3* base_ = nullptr;
};

// A prepared statement, finalized at the end of its scope.
class Sentencia {
 public:
  Sentencia(Base& base, const std::string& sql) : sentencia_(base.Preparar(sql)) {}
  ~Sentencia() { sqlite3_finalize(sentencia_); }
  Sentencia(const Sentencia&) = delete;
  Sentencia& operator=(const Sentencia&) = delete;
  sqlite3_stmt* operator*() const { return sentencia_; }

 private:
  sqlite3_stmt* sentencia_;
};

// The file, written through a buffer of its own: the least a line costs.
class Salida {
 public:
  explicit Salida(const char* ruta) : archivo_(open(ruta, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {
    if (archivo_ < 0) throw std::runtime_error(std::string(ruta) + ": " + std::strerror(errno));
    bufer_.reserve(kBufer + 4096);
  }
  ~Salida() {
    if (archivo_ >= 0) close(archivo_);
  }
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;

  void Escribir(std::string_view texto) { bufer_ += texto; }
  // The row of `sentencia` as one line: `prefijo`, its values, `)"`. Numbers
  // as their shortest text, texts between apostrophes as they stand.
  void Fila(std::string_view prefijo, sqlite3_stmt* sentencia, int columnas) {
    bufer_ += prefijo;
    for (int i = 0; i < columnas; ++i) {
      if (i > 0) bufer_ += ',';
      char numero[32];
      std::to_chars_result escrito{numero, std::errc()};
      switch (sqlite3_column_type(sentencia, i)) {
        case SQLITE_INTEGER:
          escrito = std::to_chars(numero, numero + sizeof numero,
                                  static_cast<long long>(sqlite3_column_int64(sentencia, i)));
          bufer_.append(numero, escrito.ptr);
          break;
        case SQLITE_FLOAT:
          escrito =
              std::to_chars(numero, numero + sizeof numero, sqlite3_column_double(sentencia, i));
          bufer_.append(numero, escrito.ptr);
          break;
        case SQLITE_NULL:
          break;
        default:
          bufer_ += '\'';
          bufer_.append(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, i)),
                        static_cast<std::size_t>(sqlite3_column_bytes(sentencia, i)));
          bufer_ += '\'';
      }
    }
    bufer_ += ")\"\r\n";
    if (bufer_.size() >= kBufer) Vaciar();
  }
  // Closed and on disk, as the transfer file must be before orders are marked.
  void Cerrar() {
    Vaciar();
    const bool bien = fsync(archivo_) == 0;
    const bool cerrado = close(archivo_) == 0;
    archivo_ = -1;
    if (!bien || !cerrado) throw std::runtime_error(std::strerror(errno));
  }

 private:
  static constexpr std::size_t kBufer = 1 << 16;

  void Vaciar() {
    for (std::string_view resto = bufer_; !resto.empty();) {
      const ssize_t escritos = write(archivo_, resto.data(), resto.size());
      if (escritos < 0 && errno == EINTR) continue;
      if (escritos < 0) throw std::runtime_error(std::strerror(errno));
      resto.remove_prefix(static_cast<std::size_t>(escritos));
    }
    bufer_.clear();
  }

  int archivo_;
  std::string bufer_;
};

std::string Pendientes() {
  return std::string("SELECT ") + kColumnasCabecera + " FROM MV_CPTE" + kPendientes;
}

std::string RenglonesDe() {
  return std::string("SELECT ") + kColumnasRenglon +
         " FROM MV_CPTEINSUMOS WHERE IDCOMPROBANTE=? AND TC='NP'";
}

void Exportar(const char* ruta, const char* destino) {
  Base base(ruta);
  base.Ejecutar("BEGIN IMMEDIATE");
  {
    Salida salida(destino);
    const std::string cabecera =
        std::string("\"INSERT INTO V_MV_CPTE (") + kColumnasCabecera + ")  VALUES (";
    const std::string renglon =
        std::string("\"INSERT INTO V_MV_CPTEINSUMOS (") + kColumnasRenglon + ")  VALUES (";
    Sentencia pedidos(base, Pendientes());
    Sentencia renglones(base, RenglonesDe());
    salida.Escribir("\r\n");
    while (base.Paso(*pedidos)) {
      salida.Fila(cabecera, *pedidos, kCuantasCabecera);
      sqlite3_bind_value(*renglones, 1, sqlite3_column_value(*pedidos, 1));
      while (base.Paso(*renglones)) salida.Fila(renglon, *renglones, kCuantasRenglon);
      sqlite3_reset(*renglones);
    }
    salida.Cerrar();
  }
  base.Ejecutar(
      (std::string("UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO'") + kPendientes).c_str());
  base.Ejecutar("COMMIT");
}

std::string Insercion(const char* tabla, const char* columnas, int cuantas) {
  std::string sql = std::string("INSERT INTO ") + tabla + " (" + columnas + ") VALUES (?";
  for (int i = 1; i < cuantas; ++i) sql += ", ?";
  return sql + ")";
}

// Binds the values of the current row of `fila` to `insercion` and runs it.
void Copiar(Base& base, sqlite3_stmt* fila, sqlite3_stmt* insercion, int columnas) {
  for (int i = 0; i < columnas; ++i)
    sqlite3_bind_value(insercion, i + 1, sqlite3_column_value(fila, i));
  base.Paso(insercion);
  sqlite3_reset(insercion);
}

void Importar(const char* ruta_origen, const char* ruta_destino) {
  Base origen(ruta_origen);
  Base destino(ruta_destino);
  destino.Ejecutar("BEGIN IMMEDIATE");
  {
    Sentencia pedidos(origen, Pendientes());
    Sentencia renglones(origen, RenglonesDe());
    Sentencia cabecera(destino, Insercion("MV_CPTE", kColumnasCabecera, kCuantasCabecera));
    Sentencia renglon(destino, Insercion("MV_CPTEINSUMOS", kColumnasRenglon, kCuantasRenglon));
    while (origen.Paso(*pedidos)) {
      Copiar(destino, *pedidos, *cabecera, kCuantasCabecera);
      sqlite3_bind_value(*renglones, 1, sqlite3_column_value(*pedidos, 1));
      while (origen.Paso(*renglones)) Copiar(destino, *renglones, *renglon, kCuantasRenglon);
      sqlite3_reset(*renglones);
    }
  }
  destino.Ejecutar("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view orden = argc == 4 ? argv[1] : "";
  try {
    if (orden == "exportar") {
      Exportar(argv[2], argv[3]);
    } else if (orden == "importar") {
      Importar(argv[2], argv[3]);
    } else {
      std::fprintf(stderr, "uso: piso exportar BASE ARCHIVO | piso importar ORIGEN BASE\n");
      return 2;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "piso: %s\n", error.what());
    return 1;
  }
  return 0;
}
