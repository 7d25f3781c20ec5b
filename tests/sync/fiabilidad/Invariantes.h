#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "components/conexion/Enlace.h"
#include "sync/PedidosDelArchivo.h"

namespace tolvane::prueba {

// What must hold of a station's orders and transfer files however a run
// ended, read from the database `base` is connected to and from the folders.
// Each check returns the problems it found, one sentence each; none when
// everything holds.

// The orders of the station's V_MV_CPTE in a state, and the lines each has.
std::set<ClavePedido> PedidosMarcados(Enlace& base);
std::set<ClavePedido> PedidosPendientes(Enlace& base);
std::map<ClavePedido, long> RenglonesPorPedido(Enlace& base);

// The orders of a transfer file with the line statements after each header.
// Raises ErrorEjecucion when the file is not a transfer file.
std::map<ClavePedido, long> PedidosDeArchivo(const std::filesystem::path& archivo);

// At any moment, after a failure or a crash: every order marked 'AUTO' is in
// a complete transfer file that still exists (PEDIDOS.TXT, or PEDIDOS.LISTO
// while its marking is being resolved) or was uploaded (a file of
// `subidos`). A complete file reads as a transfer file and carries every
// order with all its lines.
std::vector<std::string> ProblemasDeEnvio(Enlace& base, const std::filesystem::path& carpetaEnvio,
                                          const std::filesystem::path& subidos);

// After a run that went through: no order pending, nothing left half-way in
// the export folder, and every marked order uploaded.
std::vector<std::string> ProblemasTrasEnvioCompleto(Enlace& base,
                                                    const std::filesystem::path& carpetaEnvio,
                                                    const std::filesystem::path& subidos);

// The uploaded files, oldest first.
std::vector<std::filesystem::path> ArchivosSubidos(const std::filesystem::path& subidos);

// The receiving station holds exactly the orders `esperados`, each once and
// with the lines the file gave it.
std::vector<std::string> ProblemasDeRecepcion(Enlace& base,
                                              const std::map<ClavePedido, long>& esperados);

std::string Nombre(const ClavePedido& clave);

// The problems one to a line, for a test's message: empty when there are none.
std::string EnLineas(const std::vector<std::string>& problemas);

}  // namespace tolvane::prueba
