/*
 * Turns an errno value into a fixed Spanish text for the codes file and process operations
 * commonly hit. The #ifdef guards leave out at compile time the codes a system does not define.
 */
#include "os/TextoDeErrno.h"

#include <cerrno>
#include <cstring>

namespace tolvane {

std::string TextoDeErrno(int codigo) {
  switch (codigo) {
    case ENOENT:
      return "no existe el archivo o la carpeta";
    case EACCES:
      return "permiso denegado";
    case EPERM:
      return "operación no permitida";
    case EROFS:
      return "sistema de archivos de solo lectura";
    case ENOSPC:
      return "no queda espacio en el dispositivo";
#ifdef EDQUOT
    case EDQUOT:
      return "cuota de disco excedida";
#endif
#ifdef ELOOP
    case ELOOP:
      return "es un enlace simbólico o hay demasiados enlaces";
#endif
    case EISDIR:
      return "es una carpeta";
    case ENOTDIR:
      return "una parte de la ruta no es una carpeta";
    case EEXIST:
      return "ya existe";
    case ENOEXEC:
      return "no es un programa que el sistema pueda ejecutar";
#ifdef ETXTBSY
    case ETXTBSY:
      return "el archivo está en uso";
#endif
    case EBUSY:
      return "el recurso está ocupado";
    case EAGAIN:
      return "el recurso no está disponible por ahora";
    case EIO:
      return "error de entrada/salida";
    case ENAMETOOLONG:
      return "el nombre es demasiado largo";
    // Per-process and system-wide open-file limits read the same to an operator.
    case EMFILE:
    case ENFILE:
      return "hay demasiados archivos abiertos";
    case ENOMEM:
      return "no hay memoria suficiente";
    case EINVAL:
      return "argumento no válido";
    default:
      // Any other code keeps its number and adds the system's own text: code 99 gives "error del
      // sistema 99: " followed by strerror(99).
      return "error del sistema " + std::to_string(codigo) + ": " + std::strerror(codigo);
  }
}

}  // namespace tolvane
