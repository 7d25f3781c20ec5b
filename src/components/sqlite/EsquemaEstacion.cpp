#include "components/sqlite/EsquemaEstacion.h"

#include <functional>
#include <span>
#include <vector>

#include "base/Texto.h"

namespace tolvane {
namespace {

enum class Clase { kTexto, kNumero, kFecha };

struct Columna {
  std::string_view nombre;
  std::string_view tipo;          // declared type: the cursor types values by it
  std::string_view defecto = {};  // for a column an INSERT leaves out
};

struct Tabla {
  std::string_view nombre;
  std::span<const Columna> columnas;
  std::span<const std::string_view> clave;
  std::string_view restricciones = {};  // further table constraints
  // Behind a view that receives the transfer file: dates must be dates and
  // numbers numbers, as the server's typed columns demand.
  bool estricta = false;
};

// What an INSERT through a view checks first: that a row of `tabla` has the
// new row's values of `columnas` in its columns of the same names; otherwise
// it fails with `mensaje`.
struct Requisito {
  std::string_view tabla;
  std::span<const std::string_view> columnas;
  std::string_view mensaje;
};

// A view over one table that takes INSERT, UPDATE and DELETE.
struct Vista {
  std::string_view nombre;
  const Tabla& tabla;
  const Requisito* requisito = nullptr;
};

Clase ClaseDe(const Columna& columna) {
  if (columna.tipo.starts_with("VARCHAR") || columna.tipo == "TEXT") return Clase::kTexto;
  if (columna.tipo == "DATETIME") return Clase::kFecha;
  return Clase::kNumero;
}

bool EsClave(const Tabla& tabla, std::string_view columna) {
  for (std::string_view parte : tabla.clave) {
    if (parte == columna) return true;
  }
  return false;
}

std::string Unir(std::span<const std::string> partes, std::string_view separador) {
  std::string texto;
  for (const std::string& parte : partes) {
    if (!texto.empty()) texto += separador;
    texto += parte;
  }
  return texto;
}

std::string Restriccion(const Tabla& tabla, const Columna& columna, std::string_view sufijo,
                        const std::string& condicion) {
  return " CONSTRAINT " + std::string(tabla.nombre) + "_" + std::string(columna.nombre) + "_" +
         std::string(sufijo) + " CHECK (" + condicion + ")";
}

std::string DefinicionColumna(const Tabla& tabla, const Columna& columna) {
  const std::string nombre(columna.nombre);
  std::string definicion = "  " + nombre + " " + std::string(columna.tipo);
  if (EsClave(tabla, columna.nombre)) definicion += " NOT NULL";
  if (ClaseDe(columna) == Clase::kTexto) definicion += " COLLATE NOCASE";
  if (!columna.defecto.empty()) definicion += " DEFAULT " + std::string(columna.defecto);
  if (tabla.estricta && ClaseDe(columna) == Clase::kFecha) {
    definicion +=
        Restriccion(tabla, columna, "fecha",
                    nombre + " IS NULL OR " + nombre + " IS datetime(" + nombre + ", '+0 days')");
  }
  if (tabla.estricta && ClaseDe(columna) == Clase::kNumero) {
    // Two values at most on the right of IN: with a third SQLite builds an
    // index of them for every row it checks.
    definicion += Restriccion(tabla, columna, "numero",
                              nombre + " IS NULL OR typeof(" + nombre + ") IN ('integer', 'real')");
  }
  return definicion;
}

std::string CrearTabla(const Tabla& tabla) {
  std::vector<std::string> partes;
  for (const Columna& columna : tabla.columnas) partes.push_back(DefinicionColumna(tabla, columna));
  if (!tabla.clave.empty()) {
    std::vector<std::string> clave(tabla.clave.begin(), tabla.clave.end());
    partes.push_back("  PRIMARY KEY (" + Unir(clave, ", ") + ")");
  }
  if (!tabla.restricciones.empty()) partes.push_back("  " + std::string(tabla.restricciones));
  return "CREATE TABLE " + std::string(tabla.nombre) + " (\n" + Unir(partes, ",\n") + "\n);\n";
}

// What a view stores for the value `nuevo` of `columna`, as the server's
// conversions would: dates to ISO 8601, a blank number to 0 (the export
// writes an empty bare value as ''), a left-out column to its default.
std::string ValorAGuardar(const Columna& columna, const std::string& nuevo) {
  std::string valor = nuevo;
  switch (ClaseDe(columna)) {
    case Clase::kFecha:
      valor = FechaIso(nuevo);
      break;
    case Clase::kNumero:
      valor = "CASE WHEN trim(" + nuevo + ") = '' THEN 0 ELSE " + nuevo + " END";
      break;
    case Clase::kTexto:
      break;
  }
  if (!columna.defecto.empty())
    valor = "coalesce(" + valor + ", " + std::string(columna.defecto) + ")";
  return valor;
}

std::string CondicionClave(const Tabla& tabla) {
  std::vector<std::string> partes;
  for (std::string_view parte : tabla.clave) {
    partes.push_back(std::string(parte) + " = OLD." + std::string(parte));
  }
  return Unir(partes, " AND ");
}

// The condition under which `requisito` fails, where `nuevo` gives the
// expression of the new row's value of a column.
std::string FallaRequisito(const Requisito& requisito,
                           const std::function<std::string(std::string_view)>& nuevo) {
  std::vector<std::string> partes;
  for (std::string_view columna : requisito.columnas) {
    partes.push_back(std::string(columna) + " = " + nuevo(columna));
  }
  return "NOT EXISTS (SELECT 1 FROM " + std::string(requisito.tabla) + " WHERE " +
         Unir(partes, " AND ") + ")";
}

// The values an INSERT through the view stores in each column of its table,
// where `nuevo` gives the expression of the new row's value of a column.
std::vector<std::string> ValoresInsertados(
    const Tabla& tabla, const std::function<std::string(std::string_view)>& nuevo) {
  std::vector<std::string> valores;
  for (const Columna& columna : tabla.columnas) {
    valores.push_back(ValorAGuardar(columna, nuevo(columna.nombre)));
  }
  return valores;
}

std::string ColumnasDe(const Tabla& tabla) {
  std::vector<std::string> columnas;
  for (const Columna& columna : tabla.columnas) columnas.emplace_back(columna.nombre);
  return Unir(columnas, ", ");
}

std::string NuevoEnDisparador(std::string_view columna) {
  return "NEW." + std::string(columna);
}

// The view's INSERT trigger, as sqlite_master keeps it (without the ";").
std::string DisparadorInsertar(const Vista& vista) {
  const std::string nombre(vista.nombre);
  std::string ddl =
      "CREATE TRIGGER " + nombre + "_insertar INSTEAD OF INSERT ON " + nombre + " BEGIN\n";
  if (vista.requisito != nullptr) {
    ddl += "  SELECT RAISE(ABORT, '" + std::string(vista.requisito->mensaje) + "') WHERE " +
           FallaRequisito(*vista.requisito, NuevoEnDisparador) + ";\n";
  }
  ddl += "  INSERT INTO " + std::string(vista.tabla.nombre) + " (" + ColumnasDe(vista.tabla) +
         ")\n  VALUES (" + Unir(ValoresInsertados(vista.tabla, NuevoEnDisparador), ",\n    ") +
         ");\nEND";
  return ddl;
}

// The view's UPDATE trigger of `columna`, outside its key, as sqlite_master
// keeps it.
std::string DisparadorModificar(const Vista& vista, const Columna& columna) {
  const std::string nombre(vista.nombre);
  const std::string destino(vista.tabla.nombre);
  const std::string columnaNombre(columna.nombre);
  return "CREATE TRIGGER " + nombre + "_modificar_" + columnaNombre + " INSTEAD OF UPDATE OF " +
         columnaNombre + " ON " + nombre + " BEGIN\n  UPDATE " + destino + " SET " + columnaNombre +
         " = " + ValorAGuardar(columna, NuevoEnDisparador(columna.nombre)) + " WHERE " +
         CondicionClave(vista.tabla) + ";\nEND";
}

std::string CrearVista(const Vista& vista) {
  const Tabla& tabla = vista.tabla;
  const std::string nombre(vista.nombre);
  const std::string destino(tabla.nombre);
  const std::vector<std::string> valores = ValoresInsertados(tabla, NuevoEnDisparador);
  std::vector<std::string> asignaciones;
  for (std::size_t i = 0; i < tabla.columnas.size(); ++i) {
    asignaciones.push_back(std::string(tabla.columnas[i].nombre) + " = " + valores[i]);
  }
  std::string ddl =
      "CREATE VIEW " + nombre + " AS SELECT " + ColumnasDe(tabla) + " FROM " + destino + ";\n";
  ddl += DisparadorInsertar(vista) + ";\n";
  // An UPDATE pays for the columns it sets, not for the whole row (the
  // export's marking sets one column of thirty-two): a column outside the key
  // is written alone by a trigger of its own. A change of key rewrites the
  // whole row; the row is then no longer where the other triggers look, or it
  // is and they write what it already holds, whichever of them runs first.
  std::vector<std::string> clave(tabla.clave.begin(), tabla.clave.end());
  ddl += "CREATE TRIGGER " + nombre + "_modificar INSTEAD OF UPDATE OF " + Unir(clave, ", ") +
         " ON " + nombre + " BEGIN\n";
  ddl += "  UPDATE " + destino + " SET " + Unir(asignaciones, ",\n    ") + "\n  WHERE " +
         CondicionClave(tabla) + ";\nEND;\n";
  for (const Columna& columna : tabla.columnas) {
    if (!EsClave(tabla, columna.nombre)) ddl += DisparadorModificar(vista, columna) + ";\n";
  }
  ddl += "CREATE TRIGGER " + nombre + "_borrar INSTEAD OF DELETE ON " + nombre + " BEGIN\n";
  ddl += "  DELETE FROM " + destino + " WHERE " + CondicionClave(tabla) + ";\nEND;\n";
  return ddl;
}

// Tables written directly (the access log, the error table) receive dates
// in the suite's short form: triggers store them as ISO 8601 afterwards.
std::string NormalizarFechas(const Tabla& tabla) {
  std::string ddl;
  const std::string destino(tabla.nombre);
  for (const Columna& columna : tabla.columnas) {
    if (ClaseDe(columna) != Clase::kFecha) continue;
    const std::string nombre(columna.nombre);
    const std::string iso = FechaIso("NEW." + nombre);
    const std::string cuerpo = " WHEN NEW." + nombre + " IS NOT " + iso + " BEGIN\n  UPDATE " +
                               destino + " SET " + nombre + " = " + iso +
                               " WHERE rowid = NEW.rowid;\nEND;\n";
    ddl += "CREATE TRIGGER " + destino + "_" + nombre + "_al_insertar AFTER INSERT ON " + destino +
           cuerpo;
    ddl += "CREATE TRIGGER " + destino + "_" + nombre + "_al_modificar AFTER UPDATE OF " + nombre +
           " ON " + destino + cuerpo;
  }
  return ddl;
}

std::string CrearTablaSimple(const Tabla& tabla) {
  return CrearTabla(tabla) + NormalizarFechas(tabla);
}

// Voucher headers: the 28 columns of the transfer file, then what the
// reports and the export read.
constexpr Columna kCabecera[] = {
    {"TC", "VARCHAR(4)"},
    {"IDCOMPROBANTE", "VARCHAR(20)"},
    {"IDCOMPLEMENTO", "INTEGER"},
    {"FECHA", "DATETIME"},
    {"FECHAESTFIN", "DATETIME"},
    {"CUENTA", "VARCHAR(15)"},
    {"NOMBRE", "VARCHAR(60)"},
    {"DOMICILIO", "VARCHAR(60)"},
    {"IDPROVINCIA", "VARCHAR(4)"},
    {"CODIGOPOSTAL", "VARCHAR(10)"},
    {"DOCUMENTOTIPO", "VARCHAR(4)"},
    {"DOCUMENTONUMERO", "VARCHAR(20)"},
    {"CONDICIONIVA", "VARCHAR(4)"},
    {"IDCOND_CPRA_VTA", "VARCHAR(4)"},
    {"CLASEPRECIO", "VARCHAR(4)"},
    {"IMPORTE", "MONEY"},
    {"IMPORTE_S_IVA", "MONEY"},
    {"PORCDESCUENTO1", "DECIMAL(9,4)"},
    {"IMPDESCUENTO1", "MONEY"},
    {"IDVENDEDOR", "VARCHAR(4)"},
    {"IMPORTEINSUMOS", "MONEY"},
    {"IMPORTEIVA", "MONEY"},
    {"IMPORTEIVAREC", "MONEY"},
    {"IMPORTEIMPUESTOSINTERNOS", "MONEY"},
    {"IDLISTA", "VARCHAR(4)"},
    {"NETOGRAVADO", "MONEY"},
    {"NETONOGRAVADO", "MONEY"},
    {"IDDEPOSITO", "VARCHAR(4)"},
    {"MONEDA", "VARCHAR(4)"},
    {"USUARIO", "VARCHAR(30)"},
    {"ANULADA", "BIT", "0"},
    {"NROCOMPROBANTEASOCIADO", "VARCHAR(20)"},
};
constexpr std::string_view kClaveCabecera[] = {"TC", "IDCOMPROBANTE", "CUENTA"};

// Voucher lines: the 23 columns of the transfer file. None shares a name
// with a header column that the reports use unqualified (FECHA, CUENTA,
// NOMBRE, USUARIO, IDVENDEDOR, MONEDA).
constexpr Columna kLinea[] = {
    {"TC", "VARCHAR(4)"},
    {"IDCOMPROBANTE", "VARCHAR(20)"},
    {"IDCOMPLEMENTO", "INTEGER"},
    {"IDARTICULO", "VARCHAR(25)"},
    {"DESCRIPCION", "VARCHAR(100)"},
    {"IDUNIDAD", "VARCHAR(4)"},
    {"CANTIDADUD", "FLOAT"},
    {"CANTIDAD", "FLOAT"},
    {"COSTO", "MONEY"},
    {"IMPORTE", "MONEY"},
    {"IMPORTE_S_IVA", "MONEY"},
    {"IMPUESTOS", "MONEY"},
    {"TOTAL", "MONEY"},
    {"IDLISTA", "VARCHAR(4)"},
    {"CLASEPRECIO", "VARCHAR(4)"},
    {"TIPOLISTA", "VARCHAR(4)"},
    {"PORCDTO", "DECIMAL(9,4)"},
    {"IMPORTEDTO", "MONEY"},
    {"ALICIVA", "DECIMAL(9,4)"},
    {"TOTALFINAL", "MONEY"},
    {"IDCAJA", "VARCHAR(4)"},
    {"IDDEPOSITO", "VARCHAR(4)"},
    {"SECUENCIA", "INTEGER"},
};
constexpr std::string_view kClaveLinea[] = {"TC", "IDCOMPROBANTE", "SECUENCIA"};

constexpr Columna kMenu[] = {
    {"Clave", "VARCHAR(20)"}, {"Nombre", "VARCHAR(100)"}, {"Proceso", "VARCHAR(100)"}};
constexpr std::string_view kClaveMenu[] = {"Clave"};

constexpr Columna kTareas[] = {{"USUARIO", "VARCHAR(30)"}, {"TAREA", "VARCHAR(20)"}};
constexpr std::string_view kClaveTareas[] = {"USUARIO", "TAREA"};

constexpr Columna kAccesos[] = {
    {"Id", "INTEGER PRIMARY KEY"},    {"Maquina", "VARCHAR(50)"}, {"Usuario", "VARCHAR(30)"},
    {"Formulario", "VARCHAR(50)"},    {"Tarea", "VARCHAR(100)"},  {"Ingreso", "DATETIME"},
    {"NombreUsuario", "VARCHAR(30)"},
};

constexpr Columna kConfiguracion[] = {
    {"Clave", "VARCHAR(100)"}, {"Valor", "VARCHAR(255)"},       {"ValorAux", "VARCHAR(255)"},
    {"Grupo", "VARCHAR(50)"},  {"PoliticaNegocio", "BIT", "0"},
};
constexpr std::string_view kClaveConfiguracion[] = {"Clave"};

constexpr Columna kUsuarios[] = {
    {"Nombre", "VARCHAR(30)"},
    {"NombreCompleto", "VARCHAR(60)"},
    {"UNegocio", "VARCHAR(4)"},
    {"VerProforma", "BIT", "0"},
};
constexpr std::string_view kClaveUsuarios[] = {"Nombre"};

constexpr Columna kErrores[] = {
    {"Id", "INTEGER PRIMARY KEY"}, {"Proceso", "VARCHAR(50)"},      {"Fecha", "DATETIME"},
    {"Error", "INTEGER"},          {"Descripcion", "VARCHAR(250)"}, {"SQL", "TEXT"},
    {"PC", "VARCHAR(50)"},         {"Usuario", "VARCHAR(30)"},
};

constexpr Columna kMonedas[] = {{"Codigo", "VARCHAR(4)"}, {"Descripcion", "VARCHAR(50)"}};
constexpr std::string_view kClaveMonedas[] = {"Codigo"};

// Accounting entries, as the differences report reads them.
constexpr Columna kAsientos[] = {
    {"fecha", "DATETIME"},        {"tc", "VARCHAR(4)"},           {"sucursal", "VARCHAR(4)"},
    {"numero", "VARCHAR(8)"},     {"letra", "VARCHAR(1)"},        {"SECUENCIA", "INTEGER"},
    {"tc_origen", "VARCHAR(4)"},  {"Cpte_Origen", "VARCHAR(20)"}, {"cabcuenta", "VARCHAR(15)"},
    {"cabnombre", "VARCHAR(60)"}, {"CUENTA", "VARCHAR(15)"},      {"importe", "MONEY"},
    {"Estado", "INTEGER"},        {"conciliado", "BIT", "0"},
};
constexpr std::string_view kClaveAsientos[] = {"tc", "sucursal", "numero", "letra", "SECUENCIA"};

const Tabla kTablaCabecera{"MV_CPTE", kCabecera, kClaveCabecera, {}, true};
const Tabla kTablaLinea{"MV_CPTEINSUMOS", kLinea, kClaveLinea, {}, true};
const Tabla kTablaConfiguracion{"ta_configuracion", kConfiguracion, kClaveConfiguracion};

// A line needs its header, as a foreign key would demand.
constexpr std::string_view kCabeceraDeLinea[] = {"TC", "IDCOMPROBANTE"};
const Requisito kRequisitoLinea{
    "MV_CPTE", kCabeceraDeLinea,
    "FOREIGN KEY constraint failed: la línea no tiene su cabecera en V_MV_CPTE"};

const Vista kVistaCabecera{"V_MV_CPTE", kTablaCabecera};
const Vista kVistaLinea{"V_MV_CPTEINSUMOS", kTablaLinea, &kRequisitoLinea};
const Vista* const kVistasDeTransferencia[] = {&kVistaCabecera, &kVistaLinea};

}  // namespace

std::string FechaIso(std::string_view expresion) {
  const std::string x(expresion);
  const std::string t = "trim(" + x + ")";
  auto parte = [&](int desde, int largo) {
    return "substr(" + t + ", " + std::to_string(desde) + ", " + std::to_string(largo) + ")";
  };
  auto resto = [&](int desde) { return "substr(" + t + ", " + std::to_string(desde) + ")"; };
  const std::string dd = "[0-9][0-9]";
  const std::string candidato =
      "CASE WHEN " + t + " GLOB '" + dd + dd + dd + dd + "*' THEN " + parte(1, 4) + " || '-' || " +
      parte(5, 2) + " || '-' || " + parte(7, 2) + " || " + resto(9) + " WHEN " + t + " GLOB '" +
      dd + "/" + dd + "/" + dd + dd + "*' THEN " + parte(7, 4) + " || '-' || " + parte(4, 2) +
      " || '-' || " + parte(1, 2) + " || " + resto(11) + " WHEN " + t + " GLOB '" + dd + "/" + dd +
      "/" + dd + "' OR " + t + " GLOB '" + dd + "/" + dd + "/" + dd + " *' THEN (CASE WHEN " +
      parte(7, 2) + " < '50' THEN '20' ELSE '19' END) || " + parte(7, 2) + " || '-' || " +
      parte(4, 2) + " || '-' || " + parte(1, 2) + " || " + resto(9) + " ELSE " + t + " END";
  return "(CASE WHEN " + x + " IS NULL THEN NULL WHEN " + t +
         " = '' THEN '1900-01-01 00:00:00' ELSE coalesce(datetime(" + candidato + "), " + x +
         ") END)";
}

std::string EsquemaEstacion() {
  std::string ddl = CrearTabla(kTablaCabecera) + CrearTabla(kTablaLinea);
  ddl += CrearVista(kVistaCabecera);
  ddl += CrearVista(kVistaLinea);
  ddl += CrearTablaSimple({"TA_MENU", kMenu, kClaveMenu});
  ddl += CrearTablaSimple(
      {"TA_TAREAS", kTareas, kClaveTareas, "FOREIGN KEY (TAREA) REFERENCES TA_MENU (Clave)"});
  ddl += CrearTablaSimple({"Control_Acceso", kAccesos, {}});
  ddl += CrearTablaSimple(kTablaConfiguracion);
  ddl += CrearTablaSimple({"ta_usuarios", kUsuarios, kClaveUsuarios});
  ddl += CrearTablaSimple({"AUX_ERR", kErrores, {}});
  ddl += CrearTablaSimple({"TA_MONEDAS", kMonedas, kClaveMonedas});
  ddl += CrearTablaSimple({"mv_Asientos", kAsientos, kClaveAsientos});
  return ddl;
}

namespace {

const Vista* VistaDeTransferencia(std::string_view nombre) {
  for (const Vista* candidata : kVistasDeTransferencia) {
    if (IgualesSinMayusculas(candidata->nombre, nombre)) return candidata;
  }
  return nullptr;
}

const Columna* ColumnaDe(const Tabla& tabla, std::string_view nombre) {
  for (const Columna& columna : tabla.columnas) {
    if (IgualesSinMayusculas(columna.nombre, nombre)) return &columna;
  }
  return nullptr;
}

}  // namespace

std::optional<SentenciaDirecta> InsercionDirectaEnVista(std::string_view vista,
                                                        std::span<const std::string> columnas,
                                                        std::span<const std::string> expresiones) {
  if (columnas.size() != expresiones.size()) return std::nullopt;
  const Vista* encontrada = VistaDeTransferencia(vista);
  if (encontrada == nullptr) return std::nullopt;
  const Tabla& tabla = encontrada->tabla;
  // Where each named column stands in the list.
  std::vector<std::optional<std::size_t>> lugar(tabla.columnas.size());
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    std::size_t c = 0;
    while (c < tabla.columnas.size() &&
           !IgualesSinMayusculas(tabla.columnas[c].nombre, columnas[i]))
      ++c;
    if (c == tabla.columnas.size() || lugar[c]) return std::nullopt;
    lugar[c] = i;
  }
  // A column the INSERT leaves out is Null in NEW.
  const auto nuevo = [&](std::string_view nombre) -> std::string {
    for (std::size_t c = 0; c < tabla.columnas.size(); ++c) {
      if (tabla.columnas[c].nombre == nombre && lugar[c]) return "(" + expresiones[*lugar[c]] + ")";
    }
    return "NULL";
  };
  SentenciaDirecta directa;
  directa.tabla = tabla.nombre;
  const std::string valores = Unir(ValoresInsertados(tabla, nuevo), ", ");
  directa.sql = "INSERT INTO " + directa.tabla + " (" + ColumnasDe(tabla) + ") ";
  if (encontrada->requisito != nullptr) {
    directa.sql +=
        "SELECT " + valores + " WHERE NOT " + FallaRequisito(*encontrada->requisito, nuevo);
    directa.mensaje = encontrada->requisito->mensaje;
  } else {
    directa.sql += "VALUES (" + valores + ")";
  }
  directa.disparadorNombre = std::string(encontrada->nombre) + "_insertar";
  directa.disparador = DisparadorInsertar(*encontrada);
  return directa;
}

std::optional<SentenciaDirecta> ModificacionDirectaEnVista(
    std::string_view vista, std::string_view columna, const std::string& expresion,
    std::span<const std::pair<std::string, std::string>> condicion) {
  const Vista* encontrada = VistaDeTransferencia(vista);
  if (encontrada == nullptr || condicion.empty()) return std::nullopt;
  const Tabla& tabla = encontrada->tabla;
  const Columna* puesta = ColumnaDe(tabla, columna);
  if (puesta == nullptr || EsClave(tabla, puesta->nombre)) return std::nullopt;
  std::vector<std::string> partes;
  for (const auto& [nombre, valor] : condicion) {
    const Columna* comparada = ColumnaDe(tabla, nombre);
    if (comparada == nullptr) return std::nullopt;
    partes.push_back(std::string(comparada->nombre) + " = (" + valor + ")");
  }
  SentenciaDirecta directa;
  directa.tabla = tabla.nombre;
  directa.sql = "UPDATE " + directa.tabla + " SET " + std::string(puesta->nombre) + " = " +
                ValorAGuardar(*puesta, "(" + expresion + ")") + " WHERE " + Unir(partes, " AND ");
  directa.disparadorNombre =
      std::string(encontrada->nombre) + "_modificar_" + std::string(puesta->nombre);
  directa.disparador = DisparadorModificar(*encontrada, *puesta);
  return directa;
}

std::string EsquemaEstadisticas() {
  return CrearTablaSimple(kTablaConfiguracion);
}

}  // namespace tolvane
