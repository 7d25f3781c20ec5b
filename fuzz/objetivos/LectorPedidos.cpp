#include "sync/LectorPedidos.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "ObjetivosFuzz.h"
#include "base/ErrorEjecucion.h"
#include "base/Texto.h"
#include "components/conexion/Enlace.h"
#include "components/dialecto/ClasificacionSentencia.h"
#include "components/dialecto/TraduccionSqlite.h"
#include "components/sqlite/EsquemaEstacion.h"
#include "objetivos/Exigir.h"
#include "sync/PedidosDelArchivo.h"
#include "sync/SentenciasRecibidas.h"

namespace tolvane::fuzz {
namespace {

// Three values split from the input, written as a header statement the way
// the export writes literals, come back as the header's key.
void ClaveDeIdaYVuelta(std::string_view texto) {
  std::vector<std::string> valores;
  for (int i = 0; i < 2; ++i) {
    const std::size_t corte = texto.find('\n');
    valores.emplace_back(texto.substr(0, corte));
    texto = corte == std::string_view::npos ? std::string_view() : texto.substr(corte + 1);
  }
  valores.emplace_back(texto);
  const auto literal = [](const std::string& valor) { return Enlace::FormatearValor(valor, "'"); };
  const std::string sentencia = "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA)  VALUES (" +
                                literal(valores[0]) + "," + literal(valores[1]) + "," +
                                literal(valores[2]) + ")";
  const std::optional<ClavePedido> clave = ClaveDeCabecera(sentencia);
  Exigir(clave.has_value(), "una cabecera escrita como la exportación tiene clave");
  Exigir(
      clave->tc == valores[0] && clave->idComprobante == valores[1] && clave->cuenta == valores[2],
      "la clave de una cabecera es la que se escribió");
}

// A station in memory whose authorizer records what each statement prepared
// on it does outside the station's own triggers: whatever a file's statement
// reaches.
class EstacionQueAnota {
 public:
  EstacionQueAnota() {
    sqlite3_open(":memory:", &base_);
    Exigir(sqlite3_exec(base_, EsquemaEstacion().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK,
           "el esquema de la estación se crea");
    sqlite3_set_authorizer(base_, &EstacionQueAnota::Anotar, this);
  }

  // Prepares and runs `sentencia` (SQL Server's dialect, as the engine gets
  // it) and undoes it; what its top level did is in Acciones().
  void Correr(std::string_view sentencia) {
    for (const SentenciaSqlite& traducida : TraducirLote(sentencia)) {
      if (traducida.fallo != FalloTraduccion::kNinguno) continue;
      sqlite3_exec(base_, "SAVEPOINT prueba", nullptr, nullptr, nullptr);
      sqlite3_stmt* preparada = nullptr;
      anotando_ = true;
      if (sqlite3_prepare_v2(base_, traducida.texto.c_str(), -1, &preparada, nullptr) ==
          SQLITE_OK) {
        while (sqlite3_step(preparada) == SQLITE_ROW) {
        }
      }
      sqlite3_finalize(preparada);
      anotando_ = false;
      sqlite3_exec(base_, "ROLLBACK TO prueba; RELEASE prueba", nullptr, nullptr, nullptr);
    }
  }

  struct Accion {
    int codigo;
    std::string tabla;
  };
  std::vector<Accion>& Acciones() { return acciones_; }
  static bool EnLasVistas(int accion, const char* tabla) {
    return accion == SQLITE_INSERT && tabla != nullptr &&
           (IgualesSinMayusculas(tabla, "V_MV_CPTE") ||
            IgualesSinMayusculas(tabla, "V_MV_CPTEINSUMOS"));
  }

 private:
  // Records every action outside the station's triggers; one that is not an
  // insertion into the order views is also refused, so that a statement
  // that should never have got here breaks the promise without touching
  // any file.
  static int Anotar(void* datos, int accion, const char* tercero, const char* /*cuarto*/,
                    const char* /*base*/, const char* disparador) {
    auto* estacion = static_cast<EstacionQueAnota*>(datos);
    if (disparador != nullptr || !estacion->anotando_) return SQLITE_OK;
    estacion->acciones_.push_back({accion, tercero == nullptr ? std::string() : tercero});
    return EnLasVistas(accion, tercero) ? SQLITE_OK : SQLITE_DENY;
  }

  sqlite3* base_ = nullptr;
  std::vector<Accion> acciones_;
  bool anotando_ = false;  // only what the file's statement does, not the savepoint
};

EstacionQueAnota& Estacion() {
  static EstacionQueAnota estacion;
  return estacion;
}

// A file the classification lets through only inserts rows into the two
// order views: nothing else of it reaches the database.
void SoloLasVistasDePedidos(std::string_view bytes) {
  bool comprobado = true;
  try {
    ComprobarSentenciasRecibidas(bytes, SentenciasPermitidas());
  } catch (const ErrorEjecucion&) {
    comprobado = false;
  }
  // A statement allowed without being classified again (it shares the names
  // part of one allowed before) is one the classification allows.
  bool clasificado = true;
  try {
    RecorrerSentencias(bytes, [&](const SentenciaDelArchivo& sentencia) {
      clasificado = clasificado && sentencia.bytes.size() <= (std::size_t{1} << 20) &&
                    ClasificarSentencia(sentencia.bytes, SentenciasPermitidas()).permitida;
    });
  } catch (const ErrorEjecucion&) {
    clasificado = false;
  }
  Exigir(comprobado == clasificado, "comprobar el archivo es clasificar cada sentencia");
  if (!comprobado) return;  // refused whole, before the database sees any of it
  EstacionQueAnota& estacion = Estacion();
  for (const std::string& sentencia : LeerSentencias(bytes)) {
    estacion.Acciones().clear();
    estacion.Correr(sentencia);
    for (const EstacionQueAnota::Accion& accion : estacion.Acciones()) {
      Exigir(accion.codigo == SQLITE_INSERT &&
                 (IgualesSinMayusculas(accion.tabla, "V_MV_CPTE") ||
                  IgualesSinMayusculas(accion.tabla, "V_MV_CPTEINSUMOS")),
             "una sentencia permitida solo inserta en las vistas de pedidos");
    }
  }
}

}  // namespace

int LectorPedidos(const std::uint8_t* datos, std::size_t largo) {
  const std::string_view bytes(reinterpret_cast<const char*>(datos), largo);
  ClaveDeIdaYVuelta(bytes);
  SoloLasVistasDePedidos(bytes);

  std::vector<std::string> sentencias;
  try {
    sentencias = LeerSentencias(bytes);
  } catch (const ErrorEjecucion&) {
    return 0;  // refused whole, as a damaged file must be
  }
  // Read one after another, each header's key is the one it has alone.
  ClavesDeCabecera claves;
  for (const std::string& sentencia : sentencias) {
    Exigir(claves.De(sentencia) == ClaveDeCabecera(sentencia),
           "la clave de una sentencia no depende de las anteriores");
  }
  std::size_t agrupadas = 0;
  for (const PedidoDelArchivo& pedido : AgruparPorPedido(sentencias)) {
    Exigir(!pedido.sentencias.empty(), "un pedido tiene al menos una sentencia");
    Exigir(pedido.clave.has_value() == ClaveDeCabecera(pedido.sentencias.front()).has_value(),
           "un pedido con clave empieza por su cabecera");
    for (const std::string& sentencia : pedido.sentencias) {
      Exigir(agrupadas < sentencias.size() && sentencia == sentencias[agrupadas++],
             "agrupar conserva cada sentencia en su orden");
      Exigir(!sentencia.empty(), "no hay sentencias vacías");
    }
  }
  Exigir(agrupadas == sentencias.size(), "agrupar no pierde sentencias");
  return 0;
}

}  // namespace tolvane::fuzz
