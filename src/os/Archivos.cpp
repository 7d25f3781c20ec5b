/*
 * Holds the file-layer code that is the same on both systems. The three readers map a suite path
 * through RutaLocal and differ only in the Lectura check that LeerLocal makes. The text writes of
 * ArchivoSalida all go through Acumular, which appends to pendiente_ and hands the buffer to the
 * system's Vaciar once it reaches kTamanoBuffer.
 */
#include "os/Archivos.h"

#include "base/ErrorEjecucion.h"
#include "os/Codificacion.h"
#include "os/DiscoComun.h"
#include "os/Rutas.h"

// What the file layer does alike on every system; the system calls are in
// ArchivosPosix.cpp and ArchivosWindows.cpp.

namespace tolvane {

std::string LeerArchivo(const Plataforma& sistema, std::string_view ruta, std::uint64_t maximo) {
  return LeerLocal(sistema, RutaLocal(sistema, ruta), Lectura::kCualquiera, maximo);
}

std::string LeerArchivoComun(const Plataforma& sistema, std::string_view ruta,
                             std::uint64_t maximo) {
  return LeerLocal(sistema, RutaLocal(sistema, ruta), Lectura::kSoloComun, maximo);
}

std::string LeerArchivoPrivado(const Plataforma& sistema, std::string_view ruta) {
  // UINT64_MAX sets no size limit on a secret file.
  return LeerLocal(sistema, RutaLocal(sistema, ruta), Lectura::kSoloDelDueno, UINT64_MAX);
}

ArchivoSalida::ArchivoSalida(const Plataforma& sistema, std::string_view ruta, Modo modo)
    : ArchivoSalida(sistema, ruta, modo, {}) {}

void ArchivoSalida::EscribirLinea(std::string_view linea) {
  Escribir(linea);
  EscribirBytes("\r\n");
}

template <typename Agregar>
void ArchivoSalida::Acumular(Agregar agregar) {
  if (fd_ < 0) throw ErrorEjecucion(nro_error::kErrorEntradaSalida, "Archivo cerrado: " + ruta_);
  agregar(pendiente_);
  // The size is checked after appending, so one large write is buffered whole and then written out
  // by a single Vaciar.
  if (pendiente_.size() >= kTamanoBuffer) Vaciar();
}

void ArchivoSalida::Escribir(std::string_view texto) {
  Acumular([&](std::string& pendiente) { AgregarCp1252(pendiente, texto); });
}

void ArchivoSalida::EscribirBytes(std::string_view bytes) {
  Acumular([&](std::string& pendiente) { pendiente.append(bytes); });
}

}  // namespace tolvane
