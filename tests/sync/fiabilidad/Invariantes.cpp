/*
 * Compares a database's orders with transfer files and returns each mismatch as a readable line,
 * an empty list meaning the invariant holds. Orders are keyed by ClavePedido (TC, IDCOMPROBANTE,
 * CUENTA) from V_MV_CPTE limited to TC 'NP', and line counts come from V_MV_CPTEINSUMOS. Files are
 * parsed with the library's own LeerSentencias and AgruparPorPedido, so the check reads them as
 * the receiver would. ProblemasDeEnvio holds during or after a failed send,
 * ProblemasTrasEnvioCompleto after a finished one, and ProblemasDeRecepcion on the receiving side;
 * EnLineas joins their problems for assertion messages.
 */
#include "Invariantes.h"

#include <algorithm>

#include "os/Archivos.h"
#include "sync/LectorPedidos.h"

namespace tolvane::prueba {
namespace {

// condicion is pasted after AND as raw SQL; "1 = 1" selects every NP order. The set drops repeated
// keys.
std::set<ClavePedido> Pedidos(Enlace& base, const std::string& condicion) {
  Recordset rs;
  base.AbrirRecordset(
      "SELECT TC, IDCOMPROBANTE, CUENTA FROM V_MV_CPTE WHERE TC = 'NP' AND " + condicion, rs);
  std::set<ClavePedido> claves;
  for (; !rs.Eof(); rs.MoveNext()) {
    claves.insert({rs.Dato("TC").ATexto(base.Sistema().regional),
                   rs.Dato("IDCOMPROBANTE").ATexto(base.Sistema().regional),
                   rs.Dato("CUENTA").ATexto(base.Sistema().regional)});
  }
  return claves;
}

// Lines are matched by number within NP only, so the account takes no part in the count.
long RenglonesDeNumero(Enlace& base, const std::string& idComprobante) {
  Recordset rs;
  base.AbrirRecordset("SELECT COUNT(*) AS n FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND " +
                          std::string("IDCOMPROBANTE = ") +
                          Enlace::FormatearValor(idComprobante, "'"),
                      rs);
  return static_cast<long>(rs.Dato("n").AEntero(base.Sistema().regional));
}

// The orders of every complete transfer file of the export folder and of the
// uploaded ones; a file that is not complete is a problem of its own.
std::set<ClavePedido> EnArchivos(Enlace& base, const std::vector<std::filesystem::path>& archivos,
                                 std::vector<std::string>& problemas) {
  std::set<ClavePedido> claves;
  for (const auto& archivo : archivos) {
    std::map<ClavePedido, long> pedidos;
    try {
      // A file that fails to parse becomes one problem and none of its orders are counted.
      pedidos = PedidosDeArchivo(archivo);
    } catch (const ErrorEjecucion& error) {
      problemas.push_back(archivo.string() + " no es un archivo completo: " + error.Descripcion());
      continue;
    }
    for (const auto& [clave, renglones] : pedidos) {
      // For example, an order with 2 lines in the database written with 1 in the file gives "lleva
      // 1 renglones de NP 5 / C1, que tiene 2".
      if (const long enBase = RenglonesDeNumero(base, clave.idComprobante); renglones != enBase) {
        problemas.push_back(archivo.string() + " lleva " + std::to_string(renglones) +
                            " renglones de " + Nombre(clave) + ", que tiene " +
                            std::to_string(enBase));
      }
      // Added even on a mismatch, so the order is not reported again as missing from every file.
      claves.insert(clave);
    }
  }
  return claves;
}

}  // namespace

std::string Nombre(const ClavePedido& clave) {
  return clave.tc + " " + clave.idComprobante + " / " + clave.cuenta;
}

std::string EnLineas(const std::vector<std::string>& problemas) {
  std::string texto;
  // Each problem gets its own indented line after a leading newline; no problems give an empty
  // string.
  for (const std::string& problema : problemas) texto += "\n  " + problema;
  return texto;
}

std::set<ClavePedido> PedidosMarcados(Enlace& base) {
  // 'AUTO' is the mark of a sent order; an empty or NULL value means still pending.
  return Pedidos(base, "NROCOMPROBANTEASOCIADO = 'AUTO'");
}

std::set<ClavePedido> PedidosPendientes(Enlace& base) {
  return Pedidos(base, "(NROCOMPROBANTEASOCIADO = '' OR NROCOMPROBANTEASOCIADO IS NULL)");
}

std::map<ClavePedido, long> RenglonesPorPedido(Enlace& base) {
  std::map<ClavePedido, long> renglones;
  for (const ClavePedido& clave : Pedidos(base, "1 = 1")) {
    renglones[clave] = RenglonesDeNumero(base, clave.idComprobante);
  }
  return renglones;
}

std::map<ClavePedido, long> PedidosDeArchivo(const std::filesystem::path& archivo) {
  std::map<ClavePedido, long> pedidos;
  for (const PedidoDelArchivo& pedido :
       AgruparPorPedido(LeerSentencias(LeerArchivo(Os(), archivo.string())))) {
    // Statements before the first header have no key and make the file incomplete.
    if (!pedido.clave) {
      throw ErrorEjecucion(nro_error::kErrorEntradaSalida, "sentencias antes de la cabecera");
    }
    // The header statement is not a line: a header with two lines gives 2. The same order twice in
    // one file throws.
    if (!pedidos.emplace(*pedido.clave, static_cast<long>(pedido.sentencias.size()) - 1).second) {
      throw ErrorEjecucion(nro_error::kErrorEntradaSalida,
                           Nombre(*pedido.clave) + " está dos veces");
    }
  }
  return pedidos;
}

std::vector<std::filesystem::path> ArchivosSubidos(const std::filesystem::path& subidos) {
  std::vector<std::filesystem::path> archivos;
  // A folder that does not exist yet means nothing was uploaded.
  if (!std::filesystem::is_directory(subidos)) return archivos;
  for (const auto& entrada : std::filesystem::directory_iterator(subidos)) {
    // Only the upper-case ".TXT" extension counts, as the upload script writes.
    if (entrada.path().extension() == ".TXT") archivos.push_back(entrada.path());
  }
  // directory_iterator has no fixed order; sorting keeps the problem list stable.
  std::sort(archivos.begin(), archivos.end());
  return archivos;
}

std::vector<std::string> ProblemasDeEnvio(Enlace& base, const std::filesystem::path& carpetaEnvio,
                                          const std::filesystem::path& subidos) {
  std::vector<std::string> problemas;
  std::vector<std::filesystem::path> archivos = ArchivosSubidos(subidos);
  for (const auto& archivo :
       {carpetaEnvio / "PEDIDOS.TXT", carpetaEnvio / "TOLVANE/PEDIDOS.LISTO"}) {
    if (std::filesystem::exists(archivo)) archivos.push_back(archivo);
  }
  const std::set<ClavePedido> guardados = EnArchivos(base, archivos, problemas);
  for (const ClavePedido& clave : PedidosMarcados(base)) {
    if (!guardados.contains(clave)) {
      problemas.push_back(Nombre(clave) + " está marcado y no está en ningún archivo");
    }
  }
  return problemas;
}

std::vector<std::string> ProblemasTrasEnvioCompleto(Enlace& base,
                                                    const std::filesystem::path& carpetaEnvio,
                                                    const std::filesystem::path& subidos) {
  std::vector<std::string> problemas;
  for (const ClavePedido& clave : PedidosPendientes(base)) {
    problemas.push_back(Nombre(clave) + " sigue pendiente");
  }
  // After a complete send, no staging file may remain in the export folder or its TOLVANE
  // subfolder.
  for (const char* resto : {"PEDIDOS.NUEVO", "PEDIDOS.LISTO", "PEDIDOS.PENDIENTE"}) {
    for (const auto& carpeta : {carpetaEnvio, carpetaEnvio / "TOLVANE"}) {
      if (std::filesystem::exists(carpeta / resto)) {
        problemas.push_back(std::string(resto) + " quedó en " + carpeta.string());
      }
    }
  }
  // Only uploaded files count here, unlike ProblemasDeEnvio.
  const std::set<ClavePedido> subidas = EnArchivos(base, ArchivosSubidos(subidos), problemas);
  for (const ClavePedido& clave : PedidosMarcados(base)) {
    if (!subidas.contains(clave)) problemas.push_back(Nombre(clave) + " no se subió");
  }
  return problemas;
}

std::vector<std::string> ProblemasDeRecepcion(Enlace& base,
                                              const std::map<ClavePedido, long>& esperados) {
  std::vector<std::string> problemas;
  Recordset rs;
  // Grouping by key makes a repeated order show up with veces above 1; this query covers all TC
  // values, not only NP.
  base.AbrirRecordset(
      "SELECT TC, IDCOMPROBANTE, CUENTA, COUNT(*) AS veces FROM V_MV_CPTE "
      "GROUP BY TC, IDCOMPROBANTE, CUENTA",
      rs);
  std::map<ClavePedido, long> recibidos;
  for (; !rs.Eof(); rs.MoveNext()) {
    const ClavePedido clave{rs.Dato("TC").ATexto(base.Sistema().regional),
                            rs.Dato("IDCOMPROBANTE").ATexto(base.Sistema().regional),
                            rs.Dato("CUENTA").ATexto(base.Sistema().regional)};
    if (rs.Dato("veces").AEntero(base.Sistema().regional) != 1)
      problemas.push_back(Nombre(clave) + " está repetido");
    recibidos[clave] = RenglonesDeNumero(base, clave.idComprobante);
  }
  // Each expected order must arrive with its line count, and anything received but not expected is
  // reported too.
  for (const auto& [clave, renglones] : esperados) {
    const auto it = recibidos.find(clave);
    if (it == recibidos.end()) {
      problemas.push_back(Nombre(clave) + " no llegó");
    } else if (it->second != renglones) {
      problemas.push_back(Nombre(clave) + " llegó con " + std::to_string(it->second) +
                          " renglones en vez de " + std::to_string(renglones));
    }
  }
  for (const auto& [clave, renglones] : recibidos) {
    if (!esperados.contains(clave)) problemas.push_back(Nombre(clave) + " llegó sin enviarse");
  }
  return problemas;
}

}  // namespace tolvane::prueba
