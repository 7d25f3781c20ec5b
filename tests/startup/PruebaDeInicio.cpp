/*
 * Gives start-up tests a session reset before and after each test, INI and temporary folders
 * inside the test folder, and helpers that seed or read an embedded database. Each database helper
 * builds its own Base, which creates the station, connects, and closes when it leaves scope, so no
 * connection outlives a single call.
 */
#include "PruebaDeInicio.h"

#include <sstream>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "config/TablaConfiguracion.h"
#include "os/Codificacion.h"
#include "startup/InicializarSistema.h"

namespace tolvane::prueba {
namespace {

// What a start-up publishes, back to a session that has not started up.
void ReiniciarValores(Sesion& sesion) {
  sesion.inicio = ValoresDeInicio{};
  sesion.configuracion = ConfiguracionSistema{};
  sesion.tablaConfiguracion.clear();
  sesion.consultas = AjustesDeConsultas{};
  sesion.aplicacion = AjustesDeAplicacion{};
}

// A connection of the test's own on an embedded database.
struct Base {
  // A failed connection is recorded with ADD_FAILURE, which does not stop the test.
  Base(Sesion& sesion, const std::string& nombre) : conexion(prueba::OtraConexion(sesion)) {
    CrearEstacion(Os(), nombre);
    conexion.BaseDeDatos = nombre;
    if (!conexion.Conectar()) {
      ADD_FAILURE() << nombre << ": " << conexion.UltimoError();
    }
  }
  // Closes only an open connection, so a Base whose Conectar failed is also torn down.
  ~Base() {
    if (conexion.conexion().Abierta()) conexion.conexion().Close();
  }
  Enlace conexion;
};

}  // namespace

PruebaDeInicio::PruebaDeInicio() {
  ReiniciarValores(sesion);
  std::filesystem::create_directories(carpetaIni);
  ambiente->variables["TOLVANE_CARPETA_INI"] = carpetaIni.string();
  ambiente->variables["TMPDIR"] = (carpeta.Ruta() / "tmp").string();
  std::filesystem::create_directories(carpeta.Ruta() / "tmp");
}

PruebaDeInicio::~PruebaDeInicio() {
  ReiniciarValores(sesion);
}

std::string PruebaDeInicio::Iniciar(std::string parametros, bool usarIni) {
  OpcionesDeInicio opciones;
  opciones.usarIni = usarIni;
  opciones.parametros = std::move(parametros);
  InicializarSistema(sesion, opciones);
  // InicializarSistema fills cadenaConexion in the options it is given, so the value is read back
  // after the call.
  return opciones.cadenaConexion;
}

void PruebaDeInicio::EscribirIni(std::string_view contenido) const {
  // The text is converted from UTF-8 to Windows-1252 before it is written.
  EscribirBytes(carpetaIni / "DU000du.INI", Utf8ACp1252(contenido));
}

void PruebaDeInicio::EnBase(const std::string& base, std::string_view sql) const {
  Base abierta(sesion, base);
  abierta.conexion.Ejecutar(sql);
  const Errores& errores = abierta.conexion.conexion().Errors();
  for (int i = 0; i < errores.Count(); ++i) ADD_FAILURE() << errores.Item(i).Description;
}

void PruebaDeInicio::CargarPedidos(const std::string& base) const {
  // Without its comment lines: the batch goes to the database as it stands.
  std::istringstream fixture(
      LeerBytes(std::filesystem::path(TOLVANE_FIXTURES_DIR) / "estacion_pedidos.sql"));
  std::string lote;
  for (std::string linea; std::getline(fixture, linea);) {
    // Only whole lines starting with "--" are dropped; a comment after SQL on the same line stays
    // in the batch.
    if (!linea.starts_with("--")) lote += linea + "\n";
  }
  EnBase(base, lote);
}

std::string PruebaDeInicio::Consultar(const std::string& base, std::string_view consulta) const {
  Base abierta(sesion, base);
  Recordset rs;
  abierta.conexion.AbrirRecordset(consulta, rs);
  // Bof on the fresh recordset means no row came back.
  if (rs.Bof()) return {};
  return rs.Dato(rs.Columnas().front()).ATexto(sesion.Sistema().regional);
}

long PruebaDeInicio::Contar(const std::string& base, std::string_view desde) const {
  // std::stol throws std::invalid_argument when Consultar returns empty text.
  return std::stol(Consultar(base, "SELECT COUNT(*) AS n FROM " + std::string(desde)));
}

std::string Literal(std::string_view valor) {
  return Enlace::FormatearValor(valor, "'");
}

}  // namespace tolvane::prueba
