// piso: the least a transfer's work takes on SQLite itself, for bench/run.
// It shares no code with tolvane: only the SQLite library it is built with.
//
//   piso exportar BASE ARCHIVO
//     In one transaction, reads the pending headers and, for each, its lines
//     (one prepared query), writes them to ARCHIVO as text in the transfer
//     file's order, one line each (values as SQLite gives them, texts between
//     apostrophes, no other quoting or conversion), puts the file on disk and
//     marks the orders with one UPDATE.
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

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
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

class Salida {
 public:
  explicit Salida(const char* ruta) : archivo_(std::fopen(ruta, "wb")) {
    if (archivo_ == nullptr)
      throw std::runtime_error(std::string(ruta) + ": " + std::strerror(errno));
    std::setvbuf(archivo_, nullptr, _IOFBF, 1 << 16);
  }
  ~Salida() {
    if (archivo_ != nullptr) std::fclose(archivo_);
  }
  Salida(const Salida&) = delete;
  Salida& operator=(const Salida&) = delete;

  void Escribir(std::string_view texto) { std::fwrite(texto.data(), 1, texto.size(), archivo_); }
  // The row of `sentencia` as one line: `prefijo`, its values, `)"`.
  void Fila(std::string_view prefijo, sqlite3_stmt* sentencia, int columnas) {
    Escribir(prefijo);
    for (int i = 0; i < columnas; ++i) {
      if (i > 0) Escribir(",");
      const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia, i));
      const auto largo = static_cast<std::size_t>(sqlite3_column_bytes(sentencia, i));
      const bool citado = sqlite3_column_type(sentencia, i) == SQLITE_TEXT;
      if (citado) Escribir("'");
      if (texto != nullptr) Escribir({texto, largo});
      if (citado) Escribir("'");
    }
    Escribir(")\"\r\n");
  }
  // Closed and on disk, as the transfer file must be before orders are marked.
  void Cerrar() {
    const bool bien = std::fflush(archivo_) == 0 && fsync(fileno(archivo_)) == 0;
    const bool cerrado = std::fclose(archivo_) == 0;
    archivo_ = nullptr;
    if (!bien || !cerrado) throw std::runtime_error(std::strerror(errno));
  }

 private:
  std::FILE* archivo_;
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
