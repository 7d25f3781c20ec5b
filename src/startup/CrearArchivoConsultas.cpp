/*
 * Writes the fixed-width lookup catalogue. kCatalogo holds the eleven standard entries, and
 * RegistroConsulta turns each into one 1202-byte record. CrearArchivoConsultas writes them at
 * record boundaries through a direct-access file, and keeps a new file under ".nuevo" until it is
 * complete.
 */
#include "startup/CrearArchivoConsultas.h"

#include <array>

#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Codificacion.h"

namespace tolvane {
namespace {

// The widths add up as 100 + 100 + 500 + 500 + 2 for CR LF = 1202, which must equal
// kLargoRegistroConsulta for the record-boundary arithmetic to hold.
constexpr std::size_t kLargoTitulo = 100;
constexpr std::size_t kLargoTabla = 100;
constexpr std::size_t kLargoColumnas = 500;
constexpr std::size_t kLargoReservado = 500;

constexpr std::array<ConsultaEstandar, 11> kCatalogo = {{
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
}};

// `texto` in Windows-1252, padded with blanks or cut to `largo` bytes.
std::string CampoFijo(std::string_view texto, std::size_t largo) {
  std::string bytes = Utf8ACp1252(texto);
  // The cut counts Windows-1252 bytes, not UTF-8 ones, so "ñ" takes one byte of the field instead
  // of two.
  bytes.resize(largo, ' ');
  return bytes;
}

}  // namespace

std::string RegistroConsulta(const ConsultaEstandar& consulta) {
  return CampoFijo(Recortar(consulta.titulo), kLargoTitulo) +
         CampoFijo(consulta.tabla, kLargoTabla) +
         CampoFijo(Recortar(consulta.columnas), kLargoColumnas) +
         std::string(kLargoReservado, ' ') + "\r\n";
}

void CrearArchivoConsultas(const Sesion& sesion) {
  const std::string ruta = sesion.consultas.Archivo;
  const bool nuevo = !ExisteArchivo(sesion.Sistema(), ruta);
  const std::string destino = nuevo ? ruta + ".nuevo" : ruta;
  ArchivoDirecto archivo(sesion.Sistema(), destino, nuevo);
  for (const ConsultaEstandar& consulta : kCatalogo) {
    // The length is rounded down to whole records. For example, a 2500-byte file holds 2 complete
    // records, so the next one goes at byte 2404 and overwrites the 96 trailing bytes.
    const std::uint64_t completos = archivo.Largo() / kLargoRegistroConsulta;
    archivo.EscribirEn(completos * kLargoRegistroConsulta, RegistroConsulta(consulta));
  }
  archivo.Cerrar();
  // Only a file created here is renamed into place, after Cerrar; an existing file is written in
  // place.
  if (nuevo) MoverArchivo(sesion.Sistema(), destino, ruta);
}

}  // namespace tolvane
