#include "reports/PaginaInforme.h"

#include <memory>

#include "errors/InformarError.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "reports/Html.h"

namespace tolvane {
namespace {

constexpr std::string_view kRutina = "Generar";

// The page file: once closed (by the error handler or at the end) every
// write raises, as a closed file does.
class ArchivoPagina {
 public:
  void Abrir(const Plataforma& sistema, const std::string& ruta) {
    ruta_ = ruta;
    // A link or a pipe at the page's name is replaced, never written through.
    archivo_ = std::make_unique<ArchivoSalida>(sistema, ruta, ArchivoSalida::Modo::kReemplazar,
                                               ArchivoSalida::Opciones{.reemplazarAlCerrar = true});
  }

  void Linea(std::string_view linea) {
    if (!archivo_) {
      throw ErrorEjecucion(nro_error::kErrorEntradaSalida, "Archivo cerrado: " + ruta_);
    }
    archivo_->EscribirLinea(linea);
  }

  // Flushes what was written. The file counts as closed even when the
  // flush fails.
  void Cerrar() {
    if (auto archivo = std::move(archivo_)) archivo->Cerrar();
  }

 private:
  std::string ruta_;
  std::unique_ptr<ArchivoSalida> archivo_;
};

}  // namespace

void FilaInforme::Celda(const std::function<std::string()>& celda) {
  paso_([&] { texto_ += celda(); });
}

std::string TextoCelda(const ConfiguracionRegional& regional, const Valor& valor) {
  return valor.EsNulo() ? std::string() : TextoHtml(valor.ATexto(regional));
}

std::string TextoEnlace(const ConfiguracionRegional& regional, const Valor& valor) {
  return valor.EsNulo() ? std::string() : ValorDeEnlace(valor.ATexto(regional));
}

void EscribirPagina(Sesion& sesion, const Valor& nombreArchivo, const Valor& titulo,
                    const ContenidoPagina& contenido) {
  const Plataforma& sistema = sesion.Sistema();
  ArchivoPagina archivo;
  Trampa paso(SegunRespuesta([&](const ErrorEjecucion& error) {
    // The error being reported matters more than one from closing.
    Trampa cierre{OmitirFallos()};
    cierre([&] { archivo.Cerrar(); });
    return MostrarError(sistema, error, kRutina, sesion.Secretos());
  }));

  paso([&] { archivo.Abrir(sistema, nombreArchivo.ATexto(sistema.regional)); });
  paso([&] { archivo.Linea(contenido.cabecera()); });
  paso([&] {
    archivo.Linea(
        "<TABLE Border=0 CellPadding=3 CellSpacing=0 WIDTH=100%><TR CLASS=TableTitulo><td "
        "ALIGN=center >" +
        TextoHtml(titulo.ATexto(sistema.regional)) +
        "</td><TD ALIGN=right ></td></TR></TABLE>&nbsp");
  });
  paso([&] { archivo.Linea("<TABLE CLASS=TableDetalles WIDTH=100%>"); });
  paso([&] { archivo.Linea("<TR> "); });
  for (std::string_view tituloColumna : contenido.titulosColumnas) {
    paso([&] { archivo.Linea(tituloColumna); });
  }
  paso([&] { archivo.Linea("</TR>"); });

  Recordset rs;
  paso([&] { sesion.Principal().AbrirRecordset(contenido.sql, rs); });
  bool sinFilas = false;
  paso([&] { sinFilas = rs.Bof(); });
  if (!sinFilas) {
    paso([&] { rs.MoveFirst(); });
    while (!paso.Abandonada()) {
      // A failed end test that the operator skips ends the table rather
      // than looping over a recordset that cannot be read.
      bool fin = true;
      paso([&] { fin = rs.Eof(); });
      if (fin) break;
      if (contenido.procesarEventos) ProcesarEventos(sistema);
      paso([&] { archivo.Linea("<TR>"); });
      FilaInforme fila(rs, paso, sistema.regional);
      contenido.fila(fila);
      paso([&] { archivo.Linea(fila.Resultado() + "</TR>"); });
      paso([&] { rs.MoveNext(); });
    }
    paso([&] { archivo.Linea("</TABLE>"); });
  }
  paso([&] { archivo.Linea(contenido.cierre); });
  paso([&] { archivo.Cerrar(); });
}

}  // namespace tolvane
