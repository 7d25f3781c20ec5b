#include "startup/RegistrarAcceso.h"

#include <cstdint>
#include <string>
#include <vector>

#include "base/Trampa.h"
#include "base/Utilidades.h"
#include "data/ConstructoresSql.h"
#include "os/Plataforma.h"
#include "startup/EjecutarScript.h"
#include "startup/NombresDeAcceso.h"

namespace tolvane {
namespace {

std::string Literal(const std::string& valor) {
  return Enlace::FormatearValor(valor, "'");
}

// The user name is compared with one blank after it, as the suite's menu
// stores it. Both names are literals, so neither can change the query.
std::string ConsultaDeTarea(const std::string& usuario, const std::string& formulario) {
  return "SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, TA_MENU.Clave , TA_MENU.Nombre "
         " FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
         " WHERE (TA_TAREAS.USUARIO = " +
         Literal(usuario + " ") + ") AND (TA_MENU.Proceso LIKE " + Literal("%" + formulario + "%") +
         ")";
}

// The first row's task; without rows (or without a query that ran) the
// fallbacks of the suite's main menu and of its privileged users.
std::string Tarea(const Sesion& sesion, Recordset& rs) {
  if (rs.Abierto() && !rs.Bof()) {
    rs.MoveFirst();
    return NoNulo(rs.Dato("Nombre")).ATexto(sesion.Sistema().regional);
  }
  const std::string& programa = sesion.Sistema().nombreEjecutable;
  const Enlace& cnn = sesion.Principal();
  if (IgualesSinMayusculas(programa, "DU000DU")) return "Menu Principal";
  if (IgualesSinMayusculas(cnn.Usuario, cnn.BaseDeDatos) ||
      IgualesSinMayusculas(cnn.Usuario, "SUPERVISOR DSBSXET MC")) {
    return programa;
  }
  return {};
}

std::string Normalizado(std::string_view texto) {
  return Mayusculas(Recortar(texto));
}

}  // namespace

void RegistrarAcceso(Sesion& sesion, std::string_view NombreFormulario) {
  const Plataforma& sistema = sesion.Sistema();
  Enlace& cnn = sesion.Principal();
  std::string& usuario = sesion.inicio.UsuarioLogeado;
  Trampa paso(OmitirFallos());
  std::string formulario;
  std::string tarea;
  bool buscarTarea = true;
  paso([&] {
    formulario =
        NombreFormulario.empty() ? sistema.nombreEjecutable : std::string(NombreFormulario);
  });
  paso([&] { usuario = cnn.Usuario; });
  paso([&] { buscarTarea = !SinTareaDeMenu(formulario); });
  if (buscarTarea) {
    Recordset rs;
    paso([&] { formulario = FormularioDelMenu(formulario); });
    paso([&] { cnn.AbrirRecordset(ConsultaDeTarea(usuario, formulario), rs); });
    paso([&] { tarea = Tarea(sesion, rs); });
    paso([&] { cnn.CerrarRecordset(rs); });
  }

  std::vector<CampoValor> campos(1);
  std::vector<std::string> script(1);
  // Each value loses its apostrophes in AgregarCampo; "NombreUsuario" is
  // given the session's user itself, which keeps the name without them.
  const auto campo = [&](std::string_view nombre, std::string& valor, bool primero) {
    paso([&] { AgregarCampo(campos, nombre, valor, "'", primero); });
  };
  std::string maquina = Normalizado(sistema.ambiente->NombreMaquina());
  std::string usuarioNormalizado = Normalizado(usuario);
  std::string formularioNormalizado = Normalizado(formulario);
  std::string tareaNormalizada = Normalizado(tarea);
  std::string ingreso =
      FormatearFecha(sistema.regional, Ahora(sistema), FormatoFecha() + " " + FormatoHora());
  campo("Maquina", maquina, true);
  campo("Usuario", usuarioNormalizado, false);
  campo("Formulario", formularioNormalizado, false);
  campo("Tarea", tareaNormalizada, false);
  campo("Ingreso", ingreso, false);
  campo("NombreUsuario", usuario, false);
  paso([&] {
    std::string condicion;
    ArmarSentencia(campos, script, "Control_Acceso", false, condicion, false);
  });
  paso([&] {
    bool huboError = false;
    std::int32_t nroError = 0;
    std::string textoEjecutado;
    std::string mensajeError;
    EjecutarScript(sesion, script, huboError, nroError, false, false, textoEjecutado, mensajeError,
                   true);
  });
}

}  // namespace tolvane
