#include "errors/InformarError.h"

#include <cstdio>
#include <iostream>
#include <optional>

#include "base/Utilidades.h"
#include "os/Archivos.h"
#include "os/Plataforma.h"
#include "os/Rutas.h"

namespace tolvane {
namespace {

constexpr int kBotonesPorDefecto = msgbox::kAbortarReintentarIgnorar | msgbox::kIconoCritico;

// Windows reads environment names without regard to case; "temp" is usually
// spelt "TEMP".
std::string VariableDeEntorno(const Ambiente& ambiente, std::string_view nombre) {
  if (auto valor = ambiente.Variable(nombre)) return *valor;
  if (auto valor = ambiente.Variable(Mayusculas(nombre))) return *valor;
  return {};
}

// The folder of the log. Only the presence of "temp" is tested; the folder
// is the one "tmp" names. Other programs of the suite look for the log
// there, so the rule stays.
std::string RutaDelRegistro(const Plataforma& sistema) {
  const Ambiente& ambiente = *sistema.ambiente;
  std::string carpeta =
      VariableDeEntorno(ambiente, "temp").empty() ? "" : VariableDeEntorno(ambiente, "tmp");
  carpeta = Recortar(carpeta);
  if (carpeta.empty()) carpeta = CarpetaTemporal(sistema);
  carpeta = AgregarBarra(carpeta);
  if (carpeta.empty() || carpeta.back() != '\\') carpeta += '\\';
  return carpeta + "QXERR.LOG";
}

std::string TextoDeRespuesta(int respuesta) {
  switch (respuesta) {
    case msgbox::kCancelar:
      return "Cancelar";
    case msgbox::kAbortar:
      return "Abortar";
    case msgbox::kReintentar:
      return "Reintentar";
    case msgbox::kIgnorar:
      return "Ignorar";
    case msgbox::kSi:
      return "Sí";
    case msgbox::kNo:
      return "No";
    default:
      return {};
  }
}

// mm-dd-yyyy hh:mm:ss whatever the regional settings: every station writes
// its lines in the same form.
std::string MarcaDeTiempo(const FechaHora& ahora) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%02d-%02d-%04d %02d:%02d:%02d", ahora.mes, ahora.dia,
                ahora.anio, ahora.hora, ahora.minuto, ahora.segundo);
  return texto;
}

}  // namespace

int InformarError(Sesion& sesion, const ErrorEjecucion& error, std::optional<int> botones,
                  std::optional<std::string_view> rutina) {
  const Plataforma& sistema = sesion.Sistema();
  // Opened before anything is shown: a log that cannot be written is the
  // caller's error, raised before the operator is asked anything. A link
  // planted under the fixed name in a shared folder is refused, not followed.
  ArchivoSalida::Opciones opciones;
  opciones.sinEnlaces = true;
  opciones.soloDueno = true;
  // A log that cannot be opened (another user's file in a shared folder)
  // must not hide the report: it is still shown, and standard error says
  // why it is not logged.
  std::optional<ArchivoSalida> registro;
  std::string sinRegistro;
  try {
    registro.emplace(sistema, RutaDelRegistro(sistema), ArchivoSalida::Modo::kAgregar, opciones);
  } catch (const ErrorEjecucion& falla) {
    sinRegistro = falla.Descripcion();
  }

  const std::string mensaje = "Ha ocurrido el Siguiente Error (" + std::to_string(error.Numero()) +
                              ") " + Recortar(sesion.Ocultar(error.Descripcion()));
  const std::string parteRutina = rutina ? " - " + std::string(*rutina) : "";
  const std::string titulo =
      sesion.Ocultar(error.Origen()) + parteRutina + " Aviso al operador!!! ";

  int respuesta = 0;
  if (error.Numero() != 0) {
    respuesta = MostrarMensaje(sistema, mensaje, botones.value_or(kBotonesPorDefecto), titulo,
                               sesion.Secretos());
    const std::string linea = MarcaDeTiempo(Ahora(sistema)) + " Rutina: " + Recortar(parteRutina) +
                              " Mensaje " + Recortar(mensaje) +
                              " Respondió : " + TextoDeRespuesta(respuesta);
    if (registro) {
      registro->EscribirLinea(linea);
    } else {
      std::cerr << "tolvane: no se pudo anotar en el registro de errores: " << sinRegistro << '\n';
    }
  }
  if (registro) registro->Cerrar();
  return respuesta;
}

namespace {

std::function<int(const ErrorEjecucion&)> Preguntar(Sesion& sesion,
                                                    std::optional<std::string> rutina) {
  return [&sesion, rutina = std::move(rutina)](const ErrorEjecucion& error) {
    return InformarError(sesion, error, std::nullopt,
                         rutina ? std::optional<std::string_view>(*rutina) : std::nullopt);
  };
}

}  // namespace

Manejador ConsultarOperador(Sesion& sesion, std::optional<std::string> rutina) {
  return SegunRespuesta(Preguntar(sesion, std::move(rutina)));
}

Manejador ConsultarOperadorSinReintentar(Sesion& sesion, std::optional<std::string> rutina) {
  return [preguntar = Preguntar(sesion, std::move(rutina))](const ErrorEjecucion& error) {
    return preguntar(error) == msgbox::kIgnorar ? Decision::kContinuar : Decision::kSalir;
  };
}

int MostrarError(const Plataforma& sistema, const ErrorEjecucion& error, std::string_view rutina,
                 const std::vector<std::string>& secretos) {
  const std::string texto = "Error " + std::to_string(error.Numero()) + ": " + error.Descripcion();
  std::string titulo = error.Origen();
  if (!rutina.empty()) titulo += " - " + std::string(rutina);
  return MostrarMensaje(sistema, texto, msgbox::kAbortarReintentarIgnorar | msgbox::kIconoCritico,
                        titulo, secretos);
}

}  // namespace tolvane
