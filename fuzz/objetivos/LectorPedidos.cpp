#include "sync/LectorPedidos.h"

#include <string>
#include <string_view>
#include <vector>

#include "ObjetivosFuzz.h"
#include "components/clsConexion.h"
#include "errors/ErrorEjecucion.h"
#include "objetivos/Exigir.h"
#include "sync/PedidosDelArchivo.h"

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
  const auto literal = [](const std::string& valor) { return Cnn().FormatearValor(valor, "'"); };
  const std::string sentencia = "INSERT INTO V_MV_CPTE (TC,IDCOMPROBANTE,CUENTA)  VALUES (" +
                                literal(valores[0]) + "," + literal(valores[1]) + "," +
                                literal(valores[2]) + ")";
  const std::optional<ClavePedido> clave = ClaveDeCabecera(sentencia);
  Exigir(clave.has_value(), "una cabecera escrita como la exportación tiene clave");
  Exigir(
      clave->tc == valores[0] && clave->idComprobante == valores[1] && clave->cuenta == valores[2],
      "la clave de una cabecera es la que se escribió");
}

}  // namespace

int LectorPedidos(const std::uint8_t* datos, std::size_t largo) {
  const std::string_view bytes(reinterpret_cast<const char*>(datos), largo);
  ClaveDeIdaYVuelta(bytes);

  std::vector<std::string> sentencias;
  try {
    sentencias = LeerSentencias(bytes);
  } catch (const ErrorEjecucion&) {
    return 0;  // refused whole, as a damaged file must be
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
