#pragma once

#include <string>
#include <string_view>

#include "base/Utilidades.h"
#include "sync/Ubicaciones.h"

namespace tolvane::lugar {

// The files and folders that `estado` looks at, as the suite names them, in
// one place: when the transfer keeps them elsewhere, only this changes.

// The program's own files of a transfer folder stand in its state subfolder.
inline std::string EnEstado(std::string_view carpeta, std::string_view nombre) {
  return AgregarBarra(AgregarBarra(carpeta) + std::string(ubicacion::kSubcarpetaEstado)) +
         std::string(nombre);
}

// An export whose upload no run has confirmed: the marker and its file.
inline std::string MarcaSubidaPendiente() {
  return EnEstado(ubicacion::kCarpetaEnvio, ubicacion::kMarcaSubidaPendiente);
}
inline std::string ArchivoEnviado() {
  return AgregarBarra(ubicacion::kCarpetaEnvio) + std::string(ubicacion::kArchivoEnvio);
}
// A complete file of an export that died before its marking was settled.
inline std::string EnvioInterrumpido() {
  return EnEstado(ubicacion::kCarpetaEnvio, ubicacion::kArchivoEnvioListo);
}
// A received file waiting for its import.
inline std::string ArchivoRecibido() {
  return AgregarBarra(ubicacion::kCarpetaRecepcion) + std::string(ubicacion::kArchivoRecibido);
}
// A received file an import claimed and did not finish; the next import
// takes it first.
inline std::string ArchivoReclamado() {
  return EnEstado(ubicacion::kCarpetaRecepcion, ubicacion::kArchivoReclamado);
}
// Received files and refused orders set aside, which only a person can deal
// with; each with its reason beside it in a file ending kSufijoMotivo.
inline std::string CarpetaApartados() {
  return AgregarBarra(ubicacion::kCarpetaRechazados);
}
inline constexpr std::string_view kSufijoMotivo = "_MOTIVO.TXT";

// The lock of a transfer folder (CerrojoDeCarpeta), which its transfer, its
// script and whatever that left running hold.
inline std::string CerrojoDe(std::string_view carpeta) {
  return EnEstado(carpeta, "tolvane.lck");
}
// The folder of an operation's transfers ("enviar", "recibir").
inline std::string_view CarpetaDe(std::string_view operacion) {
  return operacion == "enviar" ? ubicacion::kCarpetaEnvio : ubicacion::kCarpetaRecepcion;
}

}  // namespace tolvane::lugar
