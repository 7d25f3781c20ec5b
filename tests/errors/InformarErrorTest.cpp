/*
 * Checks InformarError, which shows an operator dialog for an ErrorEjecucion and appends a line to
 * QXERR.LOG for each report that shows one, along with the ConsultarOperador traps built on it.
 * The fixture sends the log to its own folder through TMPDIR, and Registro reads the file back
 * byte for byte. The test platform's clock, environment variables and queue of dialog answers fix
 * the date stamp, the folder choice and the operator's reply. Further tests cover which variable
 * picks the log folder, file permissions and links on POSIX, and the hiding of credentials in both
 * the dialog and the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/OcultarSecretos.h"
#include "base/Regional.h"
#include "components/conexion/Enlace.h"
#include "errors/InformarError.h"
#include "os/Plataforma.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// The temporary folder of the workstation is a folder of the test.
class InformarErrorTest : public prueba::PruebaConPlataforma {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temporal);
    ambiente->variables["TMPDIR"] = temporal.string();
  }
  // Resets the start-up values that a test changes, such as CadenaDSN.
  void TearDown() override { sesion.inicio = ValoresDeInicio{}; }

  // The expected lines carry single-byte accented letters and \r\n endings, so the file is
  // compared byte for byte.
  std::string Registro() const { return prueba::LeerBytes(temporal / "QXERR.LOG"); }

  std::filesystem::path temporal = carpeta.Ruta() / "tmpdir";
};

TEST_F(InformarErrorTest, DialogoYLineaDelRegistro) {
  // The dialog text is "Ha ocurrido el Siguiente Error (n) " plus the trimmed description. The
  // title is the error's source, then " - " and the routine when one is given, then " Aviso al
  // operador!!! ". The log line adds the date and time, the routine and the name of the answer.
  static const struct {
    const char* nombre;
    std::optional<std::string_view> rutina;
    std::int32_t numero;
    const char* descripcion;
    const char* texto;
    const char* titulo;
    const char* linea;
  } casos[] = {
      {"con rutina y número negativo", "Cfg", -2147217900, "  Sintaxis incorrecta ",
       "Ha ocurrido el Siguiente Error (-2147217900) Sintaxis incorrecta",
       "Microsoft OLE DB - Cfg Aviso al operador!!! ",
       "03-05-2024 14:07:09 Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error (-2147217900) "
       "Sintaxis incorrecta Respondi\xF3 : Reintentar\r\n"},
      {"sin rutina", std::nullopt, 13, "No coinciden los tipos",
       "Ha ocurrido el Siguiente Error (13) No coinciden los tipos",
       "Microsoft OLE DB Aviso al operador!!! ",
       "03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error (13) No coinciden "
       "los tipos Respondi\xF3 : Reintentar\r\n"},
      {"descripción vacía", "GActualizarDatoScript", 5, "", "Ha ocurrido el Siguiente Error (5) ",
       "Microsoft OLE DB - GActualizarDatoScript Aviso al operador!!! ",
       "03-05-2024 14:07:09 Rutina: - GActualizarDatoScript Mensaje Ha ocurrido el Siguiente "
       "Error (5) Respondi\xF3 : Reintentar\r\n"},
  };
  for (const auto& caso : casos) {
    std::filesystem::remove(temporal / "QXERR.LOG");
    dialogos->mostrados.clear();
    dialogos->respuestas = {msgbox::kReintentar};
    // The third argument is the error's source, which opens the dialog title.
    const ErrorEjecucion error(caso.numero, caso.descripcion, "Microsoft OLE DB");
    EXPECT_EQ(InformarError(sesion, error, std::nullopt, caso.rutina), msgbox::kReintentar)
        << caso.nombre;
    ASSERT_EQ(dialogos->mostrados.size(), 1u) << caso.nombre;
    EXPECT_EQ(dialogos->mostrados[0].texto, caso.texto) << caso.nombre;
    // No style was passed (std::nullopt) and the dialog uses 18; the next test passes 0 and sees
    // 0.
    EXPECT_EQ(dialogos->mostrados[0].estilo, 18) << caso.nombre;
    EXPECT_EQ(dialogos->mostrados[0].titulo, caso.titulo) << caso.nombre;
    // The file was removed before the call, so it holds exactly this one line.
    EXPECT_EQ(Registro(), caso.linea) << caso.nombre;
  }
}

TEST_F(InformarErrorTest, CadaRespuestaConSuTextoYLasLineasSeAgregan) {
  static const struct {
    int respuesta;
    const char* texto;
  } casos[] = {
      {1, ""},        {2, "Cancelar"}, {3, "Abortar"}, {4, "Reintentar"},
      {5, "Ignorar"}, {6, "S\xED"},    {7, "No"},      {42, ""},
  };
  // A line already in the file must survive, with each report appended after it.
  prueba::EscribirBytes(temporal / "QXERR.LOG", "línea anterior\r\n");
  std::string esperado = "línea anterior\r\n";
  for (const auto& caso : casos) {
    dialogos->respuestas = {caso.respuesta};
    EXPECT_EQ(InformarError(sesion, ErrorEjecucion(7, "x", "app"), 0, "R"), caso.respuesta)
        << caso.respuesta;
    esperado +=
        "03-05-2024 14:07:09 Rutina: - R Mensaje Ha ocurrido el Siguiente Error (7) x "
        "Respondi\xF3 : " +
        std::string(caso.texto) + "\r\n";
  }
  EXPECT_EQ(Registro(), esperado);
  EXPECT_EQ(dialogos->mostrados.back().estilo, 0) << "the style given is the style shown";
}

TEST_F(InformarErrorTest, ErrorCeroNoMuestraNadaPeroCreaElArchivo) {
  // Error number 0 returns 0 without a dialog, yet the log file is still created and left empty.
  EXPECT_EQ(InformarError(sesion, ErrorEjecucion(0, "nada", "app"), std::nullopt, "Cfg"), 0);
  EXPECT_TRUE(dialogos->mostrados.empty());
  ASSERT_TRUE(std::filesystem::exists(temporal / "QXERR.LOG"));
  EXPECT_EQ(Registro(), "");
}

TEST_F(InformarErrorTest, FechaYHoraNoDependenDeLaConfiguracionRegional) {
  const ConfiguracionRegional anterior = sesion.Sistema().regional;
  ConfiguracionRegional otra = anterior;
  // The regional date format and both separators are changed, yet the log stamp keeps
  // month-day-year with - and :, so 2 January 2025 at 03:04:05 is written as 01-02-2025 03:04:05.
  otra.formatoFechaCorta = "yyyy.MM.dd";
  otra.separadorFecha = '.';
  otra.separadorHora = '.';
  sesion.Sistema().regional = otra;
  reloj->ahora = FechaHora{2025, 1, 2, 3, 4, 5};
  InformarError(sesion, ErrorEjecucion(9, "fuera de rango", "app"));
  // The settings are restored before the check, so a failing EXPECT does not leave them changed.
  sesion.Sistema().regional = anterior;
  EXPECT_EQ(Registro().substr(0, 20), "01-02-2025 03:04:05 ");
}

TEST_F(InformarErrorTest, CarpetaSegunTempYTmp) {
  const std::filesystem::path deTmp = carpeta.Ruta() / "de-tmp";
  std::filesystem::create_directories(deTmp);
  static const struct {
    const char* nombre;
    std::optional<std::string> temp;
    std::optional<std::string> tmp;
    bool enTmp;
  } casos[] = {
      {"temp y tmp: la de tmp", "/no/se/usa", "TMP", true},
      {"tmp con blancos alrededor", "x", "  TMP  ", true},
      {"temp sin tmp: la temporal", "x", std::nullopt, false},
      {"temp con tmp vacía: la temporal", "x", "", false},
      {"sin temp, aunque haya tmp: la temporal", std::nullopt, "TMP", false},
      {"temp vacía: la temporal", "", "TMP", false},
  };
  for (const auto& caso : casos) {
    std::filesystem::remove(temporal / "QXERR.LOG");
    std::filesystem::remove(deTmp / "QXERR.LOG");
    ambiente->variables.erase("temp");
    ambiente->variables.erase("tmp");
    if (caso.temp) ambiente->variables["temp"] = *caso.temp;
    if (caso.tmp) {
      std::string tmp = *caso.tmp;
      // The text TMP in a case is replaced by the real de-tmp path, keeping any blanks around it.
      if (const auto pos = tmp.find("TMP"); pos != std::string::npos) {
        tmp.replace(pos, 3, deTmp.string());
      }
      ambiente->variables["tmp"] = tmp;
    }
    InformarError(sesion, ErrorEjecucion(1, "x", "app"));
    EXPECT_EQ(std::filesystem::exists(deTmp / "QXERR.LOG"), caso.enTmp) << caso.nombre;
    EXPECT_EQ(std::filesystem::exists(temporal / "QXERR.LOG"), !caso.enTmp) << caso.nombre;
  }
}

// Links and permission bits as POSIX has them.
#ifndef _WIN32
// A log that cannot be opened (a link planted under its name, another
// user's file in a shared folder) is not written through, and the report is
// shown all the same, with a word on standard error.
TEST_F(InformarErrorTest, UnRegistroQueNoSePuedeAbrirNoOcultaElAviso) {
  const std::filesystem::path ajeno = carpeta.Ruta() / "ajeno.txt";
  prueba::EscribirBytes(ajeno, "no tocar");
  std::filesystem::create_symlink(ajeno, temporal / "QXERR.LOG");
  dialogos->respuestas = {msgbox::kIgnorar};
  // Capture must begin before the call so that the warning written to standard error is caught.
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      InformarError(sesion, ErrorEjecucion(5, "clave no encontrada", "app"), std::nullopt, "Cfg"),
      msgbox::kIgnorar);
  const std::string errores = testing::internal::GetCapturedStderr();
  EXPECT_EQ(prueba::LeerBytes(ajeno), "no tocar");
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_NE(dialogos->mostrados[0].texto.find("clave no encontrada"), std::string::npos);
  EXPECT_NE(errores.find("registro de errores"), std::string::npos) << errores;
  EXPECT_NE(errores.find("QXERR.LOG"), std::string::npos) << errores;
}

// Without TMPDIR nor temp and tmp, the log is in a folder of the user's own,
// never in the shared /tmp.
TEST_F(InformarErrorTest, SinVariablesElRegistroVaAUnaCarpetaPropia) {
  // With TMPDIR removed and HOME pointed into the test folder, the log must land under
  // HOME/.cache/tolvane, in a folder open to its owner only (0700).
  ambiente->variables.erase("TMPDIR");
  ambiente->variables["HOME"] = (carpeta.Ruta() / "casa").string();
  InformarError(sesion, ErrorEjecucion(5, "x", "app"));
  const std::filesystem::path propia = carpeta.Ruta() / "casa" / ".cache" / "tolvane";
  EXPECT_TRUE(std::filesystem::exists(propia / "QXERR.LOG"));
  EXPECT_EQ(std::filesystem::status(propia).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(InformarErrorTest, ElRegistroNuevoSoloLoLeeSuDueno) {
  InformarError(sesion, ErrorEjecucion(5, "x", "app"));
  struct stat info {};
  ASSERT_EQ(::stat((temporal / "QXERR.LOG").c_str(), &info), 0);
  // Only the permission bits are compared; the file-type bits of st_mode are masked off.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

#endif

TEST_F(InformarErrorTest, NingunaCredencialLlegaAlDialogoNiAlRegistro) {
  // Secrets come from both link passwords, the DSN in the start-up values and one registered with
  // AgregarSecreto. The descriptions also carry connection-string keys (PWD, @Password, and Pwd
  // with a braced value containing a semicolon) whose values must be hidden even though nobody
  // registered them.
  sesion.Principal().Password = "Cl4veMain";
  sesion.Estadisticas().Password = "Cl4veAux";
  sesion.inicio.CadenaDSN =
      "Provider=OraOLEDB.Oracle;Data Source=XE;User Id=ana;Password=Cl4veMain;";
  sesion.AgregarSecreto("Cl4veLogin");
  static const char* descripciones[] = {
      "EXEC  sp_addlogin N'KT', 'Cl4veLogin', 'KT','Spanish'",
      "Login failed: Cl4veMain",
      "Provider=OraOLEDB.Oracle;Data Source=XE;User Id=ana;Password=Cl4veMain;",
      "conexión rechazada (Cl4veAux)",
      "DSN=x;UID=ana;PWD=otra-clave;APP=y",
      "@Server=SRV01;@Password=de-la-linea;@DbName=VENTAS",
      "Driver={x};Pwd = {con;punto y coma};",
  };
  for (const char* descripcion : descripciones) {
    // The main password is also the error's source, so the titles are searched as well as the
    // texts.
    InformarError(sesion, ErrorEjecucion(-2147217843, descripcion, "Cl4veMain"), std::nullopt,
                  "Cfg");
  }
  std::string mostrado;
  for (const auto& mensaje : dialogos->mostrados) mostrado += mensaje.texto + mensaje.titulo;
  for (const std::string& texto : {Registro(), mostrado}) {
    for (const char* secreto : {"Cl4veMain", "Cl4veAux", "Cl4veLogin", "otra-clave", "de-la-linea",
                                "con;punto", "punto y coma"}) {
      EXPECT_EQ(texto.find(secreto), std::string::npos) << secreto << " in:\n" << texto;
    }
  }
  // Masking reaches only the secret: other key-value pairs in the same text stay readable.
  EXPECT_NE(Registro().find("@DbName=VENTAS"), std::string::npos)
      << "only the secret is hidden, not the rest of the text";
}

TEST_F(InformarErrorTest, ConsultarOperadorActuaSegunLaRespuesta) {
  // Each case runs three steps through one trap, and the second step fails once. Retry runs the
  // failing step again and goes on, and Ignore skips it and goes on. Abort or any other answer
  // abandons the trap so that later steps do nothing, and so does Retry when the trap was built
  // without retrying.
  static const struct {
    bool sinReintentar;
    int respuesta;
    std::vector<int> hechos;
    bool abandonada;
  } casos[] = {
      {false, msgbox::kReintentar, {1, 2, 3}, false},
      {false, msgbox::kIgnorar, {1, 3}, false},
      {false, msgbox::kAbortar, {1}, true},
      {false, msgbox::kAceptar, {1}, true},
      {true, msgbox::kReintentar, {1}, true},
      {true, msgbox::kIgnorar, {1, 3}, false},
      {true, msgbox::kAbortar, {1}, true},
  };
  for (const auto& caso : casos) {
    const std::string fila =
        std::to_string(caso.respuesta) + (caso.sinReintentar ? " sin reintentar" : "");
    dialogos->mostrados.clear();
    dialogos->respuestas = {caso.respuesta};
    std::vector<int> hechos;
    // fallos starts at 1, so the second step throws only on its first run; on a retry it succeeds
    // and records 2.
    int fallos = 1;
    // The failure asks the operator once, in a dialog titled with the error's source and the
    // routine given here.
    Trampa paso(caso.sinReintentar ? ConsultarOperadorSinReintentar(sesion, "Cfg")
                                   : ConsultarOperador(sesion, "Cfg"));
    paso([&] { hechos.push_back(1); });
    paso([&] {
      if (fallos-- > 0) throw ErrorEjecucion(3704, "cerrado", "ADODB.Recordset");
      hechos.push_back(2);
    });
    paso([&] { hechos.push_back(3); });
    EXPECT_EQ(hechos, caso.hechos) << fila;
    EXPECT_EQ(paso.Abandonada(), caso.abandonada) << fila;
    ASSERT_EQ(dialogos->mostrados.size(), 1u) << fila;
    EXPECT_EQ(dialogos->mostrados[0].titulo, "ADODB.Recordset - Cfg Aviso al operador!!! ") << fila;
  }
}

}  // namespace
}  // namespace tolvane
