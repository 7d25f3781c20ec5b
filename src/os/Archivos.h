#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "os/Plataforma.h"

namespace tolvane {

// File operations on suite paths (mapped through RutaLocal) on the given
// platform, whose disk-fault hook sees every change. Failures raise
// ErrorEjecucion with the platform's numbers: 53 file not found, 76 path not
// found, 70 permission denied, 61 disk full, 57 any other I/O error. A file
// object keeps its platform, which must outlive it.

bool ExisteArchivo(const Plataforma& sistema, std::string_view ruta);
// Anything at all stands at that name (a file, a folder, a link, a pipe),
// the name itself looked at, not what a link points to.
bool HayAlgoEn(const Plataforma& sistema, std::string_view ruta);
// A regular file stands at that name itself (not a link to one).
bool EsArchivoComun(const Plataforma& sistema, std::string_view ruta);
// The size in bytes of what stands at that name (0 when nothing does).
std::uint64_t LargoDeArchivo(const Plataforma& sistema, std::string_view ruta);
bool ExisteCarpeta(const Plataforma& sistema, std::string_view ruta);
// Creates one folder level, its user's own (kPermisosCarpeta, Permisos.h);
// an existing folder is fine.
void CrearCarpeta(const Plataforma& sistema, std::string_view ruta);
void BorrarArchivo(const Plataforma& sistema, std::string_view ruta);
// Gives a file a new name in one step; an existing file of the new name is
// replaced. Both names on the same drive. The new name is on disk when it
// returns.
void MoverArchivo(const Plataforma& sistema, std::string_view origen, std::string_view destino);
// The whole file as bytes (no conversion), at most `maximo` of them: a
// larger file raises error 57 before any of it is read.
std::string LeerArchivo(const Plataforma& sistema, std::string_view ruta,
                        std::uint64_t maximo = UINT64_MAX);
// The same for a file that comes from outside the program's control (a
// transfer folder): read only when the name is a regular file itself, never
// through a symbolic link, and never waiting on a pipe or device. Anything
// else raises error 70 naming it; more than `maximo` bytes, error 57.
std::string LeerArchivoComun(const Plataforma& sistema, std::string_view ruta,
                             std::uint64_t maximo = UINT64_MAX);
// The same for a file that holds a secret: raises error 70 when its
// permissions let the group or other users read or change it, so that a
// password file left open to others is refused rather than used.
std::string LeerArchivoPrivado(const Plataforma& sistema, std::string_view ruta);

// A text file being written: UTF-8 in, Windows-1252 with CR LF on disk. A
// file it creates is its user's own (kPermisosArchivo, Permisos.h).
// Writes are buffered; Cerrar() flushes and reports any failure, so a
// caller knows the file is complete only when Cerrar() returned.
class ArchivoSalida {
 public:
  enum class Modo { kReemplazar, kAgregar };
  struct Opciones {
    // Refuse a symbolic link, pipe or device at the final component (error
    // 70 naming it; a pipe never holds the open).
    bool sinEnlaces = false;
    // On Windows a new file gets a protected DACL for its user and SYSTEM
    // instead of its folder's. On POSIX every file the program creates is
    // owner-only already (Permisos.h).
    bool soloDueno = false;
    // Flush to the disk on close (a file another program takes right away).
    bool sincronizar = false;
    // Write a new file beside the target and put it in the target's place
    // on Cerrar(), so that whatever stands at the target (a link, a pipe) is
    // replaced, never written through. Only with kReemplazar.
    bool reemplazarAlCerrar = false;
  };

  ArchivoSalida(const Plataforma& sistema, std::string_view ruta, Modo modo);
  ArchivoSalida(const Plataforma& sistema, std::string_view ruta, Modo modo, Opciones opciones);
  ~ArchivoSalida();
  ArchivoSalida(const ArchivoSalida&) = delete;
  ArchivoSalida& operator=(const ArchivoSalida&) = delete;

  // `linea` without its line end; CR LF is added.
  void EscribirLinea(std::string_view linea);
  // Bytes as given, converted to Windows-1252, no line end added.
  void Escribir(std::string_view texto);
  void EscribirBytes(std::string_view bytes);
  void Cerrar();

 private:
  // Appends to the buffer through `agregar`, which writes it out when full.
  template <typename Agregar>
  void Acumular(Agregar agregar);
  void Vaciar();

  const Plataforma* sistema_;
  int fd_ = -1;
  bool sincronizar_ = false;
  std::string ruta_;
  // With reemplazarAlCerrar: the file written, which becomes ruta_.
  std::string temporal_;
  std::string pendiente_;
};

// A file opened for random access, as fixed-length records are written: a
// missing file is created, its user's own; bytes go where the caller says,
// unconverted.
class ArchivoDirecto {
 public:
  // `vaciar` empties an existing file first.
  ArchivoDirecto(const Plataforma& sistema, std::string_view ruta, bool vaciar);
  ~ArchivoDirecto();
  ArchivoDirecto(const ArchivoDirecto&) = delete;
  ArchivoDirecto& operator=(const ArchivoDirecto&) = delete;

  std::uint64_t Largo() const;
  void EscribirEn(std::uint64_t posicion, std::string_view bytes);
  void Cerrar();

 private:
  const Plataforma* sistema_;
  int fd_ = -1;
  std::string ruta_;
};

// A file that comes from outside the program's control, read in parts from
// its start, so that whoever reads it holds no more than a part at a time
// however large it is. `local` is a path of this system (RutaLocal). It is
// opened only when the name is a regular file itself: never through a
// symbolic link (on Windows a reparse point), never waiting on a pipe or
// device (error 70 naming it); other failures raise as LeerArchivo does.
class ArchivoPorPartes {
 public:
  ArchivoPorPartes(const Plataforma& sistema, const std::filesystem::path& local);
  ~ArchivoPorPartes();
  ArchivoPorPartes(const ArchivoPorPartes&) = delete;
  ArchivoPorPartes& operator=(const ArchivoPorPartes&) = delete;

  // Its size and last change when it was opened.
  std::uint64_t Largo() const noexcept { return largo_; }
  std::chrono::system_clock::time_point Modificado() const noexcept { return modificado_; }
  // Appends up to `maximo` of the next bytes to `destino`; false at the
  // file's end, when nothing was left to read.
  bool Leer(std::string& destino, std::size_t maximo);

 private:
  const Plataforma* sistema_;
  int fd_ = -1;
  std::string ruta_;
  std::uint64_t largo_ = 0;
  std::chrono::system_clock::time_point modificado_;
};

// A scratch file without a name in the temporary folder (the platform's
// TMPDIR, else the system's: /tmp, GetTempPathW; on Windows it has a name
// nobody else may open): what need not stay in memory waits there and comes
// back in the order it was written. Only its owner can read it, and it is
// gone once closed, also when the process dies.
class ArchivoTemporal {
 public:
  explicit ArchivoTemporal(const Plataforma& sistema);
  ~ArchivoTemporal();
  ArchivoTemporal(const ArchivoTemporal&) = delete;
  ArchivoTemporal& operator=(const ArchivoTemporal&) = delete;

  // Appends `bytes`.
  void Escribir(std::string_view bytes);
  // The next `largo` bytes after those read already.
  std::string Leer(std::size_t largo);

 private:
  const Plataforma* sistema_;
  int fd_ = -1;
  std::string carpeta_;  // for messages: the file has no name
  std::uint64_t escritos_ = 0;
  std::uint64_t leidos_ = 0;
};

}  // namespace tolvane
