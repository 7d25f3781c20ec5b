#pragma once

#include <string_view>

namespace tolvane::ubicacion {

// The fixed places of the order transfer, as the suite names them; every
// access maps them through RutaLocal.

// Sending side.
inline constexpr std::string_view kCarpetaEnvio = "C:\\PEDIDOS_AUTO";
inline constexpr std::string_view kArchivoEnvio = "PEDIDOS.TXT";
inline constexpr std::string_view kScriptSubida = "Subir.cmd";
// The files of an export under way, in the state subfolder (kSubcarpetaEstado)
// of the export folder.
//
// The next transfer file while it is being written; one left by a run that
// died is incomplete and is written over.
inline constexpr std::string_view kArchivoEnvioNuevo = "PEDIDOS.NUEVO";
// The next transfer file once complete and on disk, while its orders are
// being marked; it becomes PEDIDOS.TXT once they are. One left by a run that
// died is resolved by the next run from the database's marks.
inline constexpr std::string_view kArchivoEnvioListo = "PEDIDOS.LISTO";
// Present while PEDIDOS.TXT holds orders that no upload has confirmed (the
// upload script did not run or did not end with exit code 0).
inline constexpr std::string_view kMarcaSubidaPendiente = "PEDIDOS.PENDIENTE";
// Names the station database whose export PEDIDOS.LISTO and
// PEDIDOS.PENDIENTE belong to: another database leaves them alone.
inline constexpr std::string_view kBaseDelEnvio = "BASE";

// Receiving side.
inline constexpr std::string_view kCarpetaRecepcion = "C:\\RECIBIR\\PEDIDOS\\";
inline constexpr std::string_view kArchivoRecibido = "PEDIDOS_AUTO\\PEDIDOS.TXT";
inline constexpr std::string_view kScriptDescarga = "Descargar.cmd";
// The received file once the import has claimed it, in the state subfolder:
// a file the next download brings cannot take its place, and the import
// deletes only the file it read. One left by a run that died is imported by
// the next run before it downloads.
inline constexpr std::string_view kArchivoReclamado = "PEDIDOS.IMPORTANDO";
// Received files and orders the import could not apply (Apartados.h).
inline constexpr std::string_view kCarpetaRechazados = "C:\\RECIBIR\\PEDIDOS\\RECHAZADOS";

// The program's own files of a transfer folder (its lock, the files of a run
// under way) stand in this subfolder of it, where a site script that takes
// the folder's files does not take them.
inline constexpr std::string_view kSubcarpetaEstado = "TOLVANE";

}  // namespace tolvane::ubicacion
