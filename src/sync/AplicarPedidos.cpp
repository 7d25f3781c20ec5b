#include "sync/AplicarPedidos.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "base/ErrorEjecucion.h"
#include "sesion/Avance.h"
#include "sync/LectorPedidos.h"
#include "sync/LoteEnTransaccion.h"
#include "sync/PedidosEnBase.h"
#include "sync/SentenciasRecibidas.h"

namespace tolvane {
namespace {

// Statements of a piece of the one transaction, so that the batch is never
// held whole.
constexpr std::size_t kSentenciasPorPieza = 2000;

// An error of the order at hand (a constraint, a statement the database
// cannot run) rather than of the database as a whole.
bool RechazaElPedido(const ErrorAdo& error) {
  return error.Number == nro_error::kViolacionIntegridad ||
         error.Number == nro_error::kErrorEnComando;
}

// Appends CR LF and the statement to `lote` for every statement of `pedido`
// whose row the station does not hold. An order whose header is not there
// has none of its lines there either; of one whose header is, each line is
// looked up. True when the header was there already.
bool Seleccionar(Enlace& enlace, const PedidoRecibido& pedido, std::string& lote,
                 Aplicacion& aplicacion) {
  // Statements before the first header have no order to go by.
  const bool presente = !pedido.clave || PedidoEnBase(enlace, *pedido.clave);
  for (std::size_t i = 0; i < pedido.sentencias.size(); ++i) {
    const std::string_view sentencia = pedido.sentencias[i];
    if (presente) {
      if (i == 0 && pedido.clave) continue;
      if (const std::optional<ClaveRenglon> renglon = ClaveDeRenglon(sentencia);
          renglon && RenglonEnBase(enlace, *renglon)) {
        ++aplicacion.renglonesPresentes;
        continue;
      }
    }
    lote += "\r\n";
    lote += sentencia;
    if (i > 0 && pedido.clave) ++aplicacion.renglones;
  }
  if (pedido.clave) ++(presente ? aplicacion.presentes : aplicacion.nuevos);
  return presente;
}

// The file's transaction: committed, or only tried.
std::vector<ErrorAdo> EnTransaccion(
    Enlace& enlace, const std::function<std::optional<std::string_view>()>& siguiente,
    const SentenciasPermitidas& permitidas, bool confirmar) {
  return confirmar ? EjecutarEnTransaccion(enlace, siguiente, &permitidas)
                   : ProbarEnTransaccion(enlace, siguiente, &permitidas);
}

// The whole file in one transaction, a piece at a time. A piece ends before
// a second copy of one of its orders, so that the database, which then holds
// the first copy, tells what of the second one is there.
Aplicacion EnUnaTransaccion(Enlace& enlace, const std::vector<PedidoRecibido>& pedidos,
                            const SentenciasPermitidas& permitidas, bool confirmar) {
  Aplicacion aplicacion;
  std::size_t siguiente = 0;
  std::string pieza;
  std::set<ClavePedido> enPieza;
  aplicacion.errores = EnTransaccion(
      enlace,
      [&]() -> std::optional<std::string_view> {
        pieza.clear();
        enPieza.clear();
        std::size_t sentencias = 0;
        for (; siguiente < pedidos.size() && sentencias < kSentenciasPorPieza; ++siguiente) {
          const PedidoRecibido& pedido = pedidos[siguiente];
          if (pedido.clave && enPieza.contains(*pedido.clave)) break;
          const std::size_t antes = pieza.size();
          Seleccionar(enlace, pedido, pieza, aplicacion);
          if (pieza.size() == antes) continue;
          if (pedido.clave) enPieza.insert(*pedido.clave);
          sentencias += pedido.sentencias.size();
        }
        if (pieza.empty()) return std::nullopt;
        return pieza;
      },
      permitidas, confirmar);
  return aplicacion;
}

// Each order in a transaction of its own; those the database refuses are
// set aside. Stops at an error of the database as a whole.
Aplicacion PedidoAPedido(Enlace& enlace, const std::vector<PedidoRecibido>& pedidos,
                         const SentenciasPermitidas& permitidas, bool confirmar) {
  Aplicacion aplicacion;
  for (const PedidoRecibido& pedido : pedidos) {
    std::string lote;
    bool dado = false;
    bool presente = false;
    const int renglones = aplicacion.renglones;
    std::vector<ErrorAdo> errores = EnTransaccion(
        enlace,
        [&]() -> std::optional<std::string_view> {
          if (dado) return std::nullopt;
          dado = true;
          presente = Seleccionar(enlace, pedido, lote, aplicacion);
          if (lote.empty()) return std::nullopt;
          return lote;
        },
        permitidas, confirmar);
    if (errores.empty()) continue;
    if (!std::all_of(errores.begin(), errores.end(), RechazaElPedido)) {
      aplicacion.errores = std::move(errores);
      return aplicacion;
    }
    if (pedido.clave && !presente) --aplicacion.nuevos;
    aplicacion.renglones = renglones;
    aplicacion.rechazados.push_back({pedido.clave,
                                     {pedido.sentencias.begin(), pedido.sentencias.end()},
                                     errores.front().Description});
  }
  return aplicacion;
}

}  // namespace

std::vector<PedidoRecibido> LeerPedidos(std::string& contenido,
                                        const SentenciasPermitidas& permitidas, Avance* avance) {
  // Where each statement will stand in the batch: after the CR LF that
  // precedes it, in file order.
  struct Ubicada {
    std::size_t desde;
    std::size_t largo;
  };
  std::vector<std::pair<std::optional<ClavePedido>, std::vector<Ubicada>>> ubicados;
  std::size_t fin = 0;
  int leidas = 0;
  ComprobadorDeSentencias comprobador(permitidas);
  ClavesDeCabecera claves;
  ConvertirEnLote(contenido, [&](std::string_view sentencia, const SentenciaDelArchivo& original) {
    InformarAvance(avance, "sentencias leídas", ++leidas);
    comprobador.Comprobar(original);
    std::optional<ClavePedido> clave = claves.De(sentencia);
    if (clave || ubicados.empty()) ubicados.emplace_back(std::move(clave), std::vector<Ubicada>{});
    ubicados.back().second.push_back({fin + 2, sentencia.size()});
    fin += 2 + sentencia.size();
    return true;
  });
  TerminarAvance(avance);
  std::vector<PedidoRecibido> pedidos;
  pedidos.reserve(ubicados.size());
  const std::string_view lote = contenido;
  for (auto& [clave, sentencias] : ubicados) {
    PedidoRecibido pedido{std::move(clave), {}};
    pedido.sentencias.reserve(sentencias.size());
    for (const Ubicada& u : sentencias) pedido.sentencias.push_back(lote.substr(u.desde, u.largo));
    pedidos.push_back(std::move(pedido));
  }
  return pedidos;
}

Aplicacion AplicarPedidos(Enlace& enlace, const std::vector<PedidoRecibido>& pedidos,
                          const SentenciasPermitidas& permitidas, bool confirmar) {
  Aplicacion aplicacion = EnUnaTransaccion(enlace, pedidos, permitidas, confirmar);
  if (aplicacion.errores.empty() ||
      !std::all_of(aplicacion.errores.begin(), aplicacion.errores.end(), RechazaElPedido)) {
    return aplicacion;
  }
  return PedidoAPedido(enlace, pedidos, permitidas, confirmar);
}

}  // namespace tolvane
