/*
 * Checks EjecutarScript on the embedded station. Principal runs the script; through Estadisticas
 * the fixture reads back TA_MONEDAS and the AUX_ERR error log. Each run goes through the fixture's
 * Ejecutar, and tests compare the four outputs with the preset values to tell which ones the call
 * wrote. The cases cover the text sent, the rollback of a failed batch, its log row and message,
 * the two ignore flags, silent mode, and the operator's question when the final commit fails.
 */
#include <gtest/gtest.h>

#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "os/Plataforma.h"
#include "startup/EjecutarScript.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

// Scripts run on a real embedded station database; a second connection on
// the same file sees only what was committed.
class EjecutarScriptTest : public prueba::PruebaConPlataforma {
 protected:
  // Both connections open the same file. Row '1' is inserted outside any script, so every test
  // starts from Monedas() == {"1"}, and kRepetir1 always collides with it.
  void SetUp() override {
    CrearEstacion(Os(), "estacion");
    sesion.Principal().BaseDeDatos = "estacion";
    sesion.Principal().Usuario = "vendedor1";
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
    sesion.Estadisticas().BaseDeDatos = "estacion";
    ASSERT_TRUE(sesion.Estadisticas().Conectar()) << sesion.Estadisticas().UltimoError();
    sesion.Principal().Ejecutar(
        "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'Pesos')");
    ASSERT_EQ(sesion.Principal().conexion().Errors().Count(), 0);
  }

  // What another connection reads: committed rows only.
  std::vector<std::string> Monedas() {
    Recordset rs;
    sesion.Estadisticas().AbrirRecordset("SELECT Codigo FROM TA_MONEDAS ORDER BY Codigo", rs);
    std::vector<std::string> codigos;
    for (; !rs.Eof(); rs.MoveNext())
      codigos.push_back(rs.Dato("Codigo").ATexto(sesion.Sistema().regional));
    return codigos;
  }

  // Filled by aggregate initialisation in this field order. The date is kept as a Valor, so it is
  // compared as a typed date and not as text.
  struct FilaAuxErr {
    std::string proceso;
    Valor fecha;
    std::string descripcion, sql, pc, usuario;
    std::int64_t error;
  };
  // Reads through the statistics connection, so a row shown here was committed even when the
  // script's batch was rolled back.
  std::vector<FilaAuxErr> AuxErr() {
    Recordset rs;
    sesion.Estadisticas().AbrirRecordset("SELECT * FROM AUX_ERR", rs);
    std::vector<FilaAuxErr> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
      filas.push_back({rs.Dato("Proceso").ATexto(sesion.Sistema().regional), rs.Dato("Fecha"),
                       rs.Dato("Descripcion").ATexto(sesion.Sistema().regional),
                       rs.Dato("SQL").ATexto(sesion.Sistema().regional),
                       rs.Dato("PC").ATexto(sesion.Sistema().regional),
                       rs.Dato("Usuario").ATexto(sesion.Sistema().regional),
                       rs.Dato("Error").AEntero(sesion.Sistema().regional)});
    }
    return filas;
  }

  // Runs `script` with sentinels in every output that the run may leave alone.
  void Ejecutar(const std::vector<std::string>& script, bool ignorarDuplicados = false,
                bool ignorarRestricciones = false, bool mostrarMensaje = true) {
    // huboError starts true so a test can prove the call cleared it. The -1, "sin enviar" and "sin
    // mensaje" values show an output the call left alone.
    huboError = true;
    nroError = -1;
    texto = "sin enviar";
    mensaje = "sin mensaje";
    EjecutarScript(sesion, script, huboError, nroError, ignorarDuplicados, ignorarRestricciones,
                   texto, mensaje, mostrarMensaje);
  }

  bool huboError = true;
  std::int32_t nroError = -1;
  std::string texto;
  std::string mensaje;
};

// Holds a non-ASCII character, so the text sent carries it unchanged.
const std::string kInsertar2 =
    "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('2', 'Dólares')";
const std::string kInsertar3 = "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('3', 'Euros')";
const std::string kRepetir1 = "INSERT INTO TA_MONEDAS (Codigo, Descripcion) VALUES ('1', 'otra')";

TEST_F(EjecutarScriptTest, UnScriptEnBlancoNoEnviaNada) {
  // Only blank elements: huboError is cleared, but nothing is sent and nroError, texto and mensaje
  // stay as set.
  Ejecutar({"", "   ", ""});
  EXPECT_FALSE(huboError);
  EXPECT_EQ(nroError, -1);
  EXPECT_EQ(texto, "sin enviar");
  EXPECT_EQ(mensaje, "sin mensaje");
  EXPECT_TRUE(AuxErr().empty());
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(EjecutarScriptTest, UnaSentenciaSeConfirma) {
  Ejecutar({"", kInsertar2});
  // The text sent is always "BEGIN TRANSACTION " followed by three CRs, then each non-blank
  // element followed by one CR.
  EXPECT_EQ(texto, "BEGIN TRANSACTION \r\r\r" + kInsertar2 + "\r");
  EXPECT_FALSE(huboError);
  EXPECT_EQ(nroError, 0);
  EXPECT_EQ(mensaje, "sin mensaje");
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1", "2"})) << "committed";
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(EjecutarScriptTest, LosElementosEnBlancoSeSaltanYLosDemasVanSinRecortar) {
  Ejecutar({"", "  " + kInsertar2, " ", kInsertar3 + " "});
  // "  " + kInsertar2 keeps its two leading spaces and kInsertar3 its trailing space, while " "
  // adds nothing.
  EXPECT_EQ(texto, "BEGIN TRANSACTION \r\r\r  " + kInsertar2 + "\r" + kInsertar3 + " \r");
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(EjecutarScriptTest, UnLoteQueFallaSeDeshaceSeRegistraYSeMuestraUnaVez) {
  // kRepetir1 fails, so kInsertar2 before it is undone as well. Whether kInsertar3 ran makes no
  // difference to the result.
  Ejecutar({"", kInsertar2, kRepetir1, kInsertar3});
  EXPECT_TRUE(huboError);
  EXPECT_EQ(nroError, 2627);
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1"})) << "the whole batch was rolled back";
  ASSERT_EQ(mensaje.substr(0, 7), "2627 : ");
  EXPECT_EQ(mensaje.substr(mensaje.size() - 2), "\r\n");
  EXPECT_EQ(mensaje.find("\r\n"), mensaje.size() - 2) << "one line: " << mensaje;

  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_EQ(dialogos->mostrados[0].texto, mensaje);
  EXPECT_EQ(dialogos->mostrados[0].estilo, 16);
  EXPECT_EQ(dialogos->mostrados[0].titulo, "Aviso al Operador!");

  const auto filas = AuxErr();
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0].proceso, "tolvane");
  // The fixed clock of the test platform is 05/03/24 14:07.
  EXPECT_EQ(filas[0].fecha, Valor(FechaHora{2024, 3, 5, 14, 7, 0}))
      << "written as 05/03/24 14:07, stored by the database as a date";
  EXPECT_EQ(filas[0].error, 2627);
  EXPECT_EQ(filas[0].descripcion, mensaje);
  EXPECT_EQ(filas[0].sql, texto);
  EXPECT_EQ(filas[0].pc, "pc01");
  EXPECT_EQ(filas[0].usuario, "vendedor1");

  // Only succeeds if the failed run closed its transaction.
  Ejecutar({"", kInsertar3});
  EXPECT_FALSE(huboError) << "the transaction was closed: the next script runs on its own";
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1", "3"}));
}

TEST_F(EjecutarScriptTest, ConDosErroresElMensajeLlevaSoloElPrimero) {
  // Both statements fail. The second error's text must be absent from the single-line message.
  Ejecutar({"", kRepetir1, "INSERT INTO TABLA_QUE_NO_EXISTE (x) VALUES (1)"});
  EXPECT_TRUE(huboError);
  EXPECT_EQ(nroError, 2627);
  EXPECT_EQ(mensaje.substr(0, 7), "2627 : ");
  EXPECT_EQ(mensaje.find("\r\n"), mensaje.size() - 2) << mensaje;
  EXPECT_EQ(mensaje.find("TABLA_QUE_NO_EXISTE"), std::string::npos) << mensaje;
}

TEST_F(EjecutarScriptTest, DuplicadosYRestriccionesIgnoradosNoSeMuestran) {
  const std::string sinMenu = "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ana', 'NO_HAY')";
  const struct {
    const char* nombre;
    std::string sentencia;
    bool ignorarDuplicados;
    bool ignorarRestricciones;
    std::int32_t nro;
    bool suprimido;
  } casos[] = {
      {"duplicado ignorado", kRepetir1, true, false, 2627, true},
      {"restricción ignorada", sinMenu, false, true, 547, true},
      {"duplicado con restricciones ignoradas", kRepetir1, false, true, 2627, false},
      {"restricción con duplicados ignorados", sinMenu, true, false, 547, false},
  };
  for (const auto& caso : casos) {
    // Deleted through Principal on each pass, so every case finds exactly its own log row.
    sesion.Principal().Ejecutar("DELETE FROM AUX_ERR");
    dialogos->mostrados.clear();
    Ejecutar({"", kInsertar2, caso.sentencia}, caso.ignorarDuplicados, caso.ignorarRestricciones);
    EXPECT_TRUE(huboError) << caso.nombre;
    EXPECT_EQ(nroError, caso.nro) << caso.nombre;
    EXPECT_EQ(Monedas(), (std::vector<std::string>{"1"})) << caso.nombre;
    const auto filas = AuxErr();
    ASSERT_EQ(filas.size(), 1u) << caso.nombre;
    EXPECT_EQ(filas[0].error, caso.nro) << caso.nombre;
    // Suppression needs the flag that matches the error: duplicates pair with 2627 and
    // restrictions with 547. A suppressed error leaves no dialog and an empty log description, and
    // mensaje then holds the description without the "nro : " prefix.
    if (caso.suprimido) {
      EXPECT_TRUE(dialogos->mostrados.empty()) << caso.nombre;
      EXPECT_EQ(filas[0].descripcion, "") << caso.nombre;
      EXPECT_FALSE(mensaje.empty()) << caso.nombre;
      EXPECT_EQ(mensaje.find(std::to_string(caso.nro) + " : "), std::string::npos)
          << caso.nombre << ": only the description, " << mensaje;
    } else {
      EXPECT_EQ(dialogos->mostrados.size(), 1u) << caso.nombre;
      EXPECT_EQ(filas[0].descripcion, mensaje) << caso.nombre;
      EXPECT_TRUE(mensaje.starts_with(std::to_string(caso.nro) + " : ")) << mensaje << "\n"
                                                                         << caso.nombre;
    }
  }
}

TEST_F(EjecutarScriptTest, SinMostrarMensajeSeDeshaceYSeRegistraEnSilencio) {
  // The last argument turns off only the dialog; the rollback and the log row happen as before.
  Ejecutar({"", kInsertar2, kRepetir1}, false, false, /*mostrarMensaje=*/false);
  EXPECT_TRUE(huboError);
  EXPECT_TRUE(dialogos->mostrados.empty());
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1"}));
  ASSERT_EQ(AuxErr().size(), 1u);
  EXPECT_EQ(AuxErr()[0].descripcion, mensaje);
}

TEST_F(EjecutarScriptTest, UnPasoQueFallaSePreguntaAlOperador) {
  static const struct {
    int respuesta;
    std::int32_t nroError;
  } casos[] = {
      {msgbox::kAbortar, -1},  // left: nroError untouched
      {msgbox::kIgnorar, 0},
  };
  std::filesystem::create_directories(carpeta.Ruta() / "tmp");
  ambiente->variables["TMPDIR"] = (carpeta.Ruta() / "tmp").string();
  // With the connection closed and marked as not connected, the final commit fails and the
  // operator is asked.
  sesion.Principal().conexion().Close();
  sesion.Principal().Conectado(false);
  for (const auto& caso : casos) {
    dialogos->mostrados.clear();
    dialogos->respuestas = {caso.respuesta};
    Ejecutar({"", kInsertar2});
    // Abortar leaves nroError at its preset -1, Ignorar sets it to 0. In neither case is huboError
    // set.
    EXPECT_EQ(nroError, caso.nroError) << caso.respuesta;
    EXPECT_FALSE(huboError) << caso.respuesta;
    ASSERT_EQ(dialogos->mostrados.size(), 1u) << "the commit on a closed connection";
    EXPECT_NE(dialogos->mostrados[0].titulo.find(" - GActualizarDatoScript Aviso al operador!!! "),
              std::string::npos)
        << dialogos->mostrados[0].titulo;
  }
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1"}));
}

TEST_F(EjecutarScriptTest, UnCommitQueFallaNoPasaPorExito) {
  std::filesystem::create_directories(carpeta.Ruta() / "tmp");
  ambiente->variables["TMPDIR"] = (carpeta.Ruta() / "tmp").string();
  dialogos->respuestas = {msgbox::kAbortar};
  // The script closes the transaction itself: nothing is left to commit.
  Ejecutar({"", kInsertar2, "ROLLBACK TRANSACTION"});
  EXPECT_FALSE(huboError);
  EXPECT_EQ(nroError, -1) << "left on Abort";
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_NE(dialogos->mostrados[0].titulo.find(" - GActualizarDatoScript Aviso al operador!!! "),
            std::string::npos)
      << dialogos->mostrados[0].titulo;
  EXPECT_EQ(Monedas(), (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace tolvane
