/*
 * Checks RegistrarAcceso, which writes one Control_Acceso row per call through the session's main
 * connection, and the two name tables that pick the form and whether a task is looked up. The
 * fixture seeds menu entries and users' tasks on the station, then points the main connection at
 * it. Each case clears the table, sets the executable name and user, registers, and compares the
 * rows as text. Every expected row carries the same machine and entry time.
 */
#include <gtest/gtest.h>

#include "PruebaDeInicio.h"
#include "components/conexion/Enlace.h"
#include "components/sqlite/MotorSqlite.h"
#include "os/Plataforma.h"
#include "startup/NombresDeAcceso.h"
#include "startup/RegistrarAcceso.h"

namespace tolvane {
namespace {

class RegistrarAccesoTest : public prueba::PruebaDeInicio {
 protected:
  void SetUp() override {
    // The menu rows cover a Proceso given as a full path with .exe, a form name, a program that
    // never gets a task, and a task whose name and user hold apostrophes, doubled for SQL.
    EnBase("ESTACION",
           "INSERT INTO TA_MENU (Clave, Nombre, Proceso) VALUES "
           "('T1', 'Transferencia de pedidos', 'C:\\QX\\tolvane.exe'), "
           "('T2', 'Ventas', 'FrmMvVentas'), ('T3', 'Copias', 'DU000BKP'), "
           "('T4', 'Tarea de O''Brien', 'tolvane');"
           "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('vendedor1', 'T1'), "
           "('vendedor1', 'T2'), ('vendedor1', 'T3'), ('o''brien', 'T4')");
    CrearEstacion(Os(), "ESTACION");
    sesion.Principal().BaseDeDatos = "ESTACION";
    ASSERT_TRUE(sesion.Principal().Conectar()) << sesion.Principal().UltimoError();
  }

  // The access rows, one "Maquina|Usuario|Formulario|Tarea|Ingreso|NombreUsuario" each.
  std::string Filas() const {
    // Joins each row's six columns with '|' and the rows with '/', so one string comparison checks
    // the whole table.
    return Consultar("ESTACION",
                     "SELECT group_concat(Maquina || '|' || Usuario || '|' || Formulario || '|' "
                     "|| Tarea || '|' || Ingreso || '|' || NombreUsuario, '/') FROM "
                     "Control_Acceso");
  }
};

TEST_F(RegistrarAccesoTest, UnaFilaPorAccesoConLaTareaOSusReemplazos) {
  // Usuario is stored trimmed and upper-cased, beyond ASCII too, while NombreUsuario keeps the
  // user as given, apostrophes aside. With no formulario, the executable name is the form. When no
  // task is found, DU000DU gets MENU PRINCIPAL, the database user and the supervisor get the
  // program name, and others get an empty task. Apostrophes are stripped from user, form and task,
  // so the SQL-like formulario arrives as plain text.
  static const struct {
    const char* caso;
    const char* programa;
    const char* usuario;
    const char* formulario;
    const char* fila;
  } casos[] = {
      {"la tarea del menú", "tolvane", "vendedor1", "",
       "PC01|VENDEDOR1|TOLVANE|TRANSFERENCIA DE PEDIDOS|2024-03-05 14:07:00|vendedor1"},
      {"el menú principal sin tarea", "DU000DU", "cajero", "",
       "PC01|CAJERO|DU000DU|MENU PRINCIPAL|2024-03-05 14:07:00|cajero"},
      {"el usuario de la base", "tolvane", "estacion", "",
       "PC01|ESTACION|TOLVANE|TOLVANE|2024-03-05 14:07:00|estacion"},
      {"el supervisor", "tolvane", "Supervisor Dsbsxet MC", "",
       "PC01|SUPERVISOR DSBSXET MC|TOLVANE|TOLVANE|2024-03-05 14:07:00|Supervisor Dsbsxet MC"},
      {"cualquier otro sin tarea", "tolvane", "cajero", "",
       "PC01|CAJERO|TOLVANE||2024-03-05 14:07:00|cajero"},
      {"un programa sin búsqueda", "tolvane", "vendedor1", "du000bkp",
       "PC01|VENDEDOR1|DU000BKP||2024-03-05 14:07:00|vendedor1"},
      {"un formulario que se reemplaza", "tolvane", "vendedor1", "frmmvventaspos",
       "PC01|VENDEDOR1|FRMMVVENTAS|VENTAS|2024-03-05 14:07:00|vendedor1"},
      {"un formulario que no se reemplaza", "tolvane", "vendedor1", "Otro",
       "PC01|VENDEDOR1|OTRO||2024-03-05 14:07:00|vendedor1"},
      {"blancos en el usuario", "tolvane", " Ana ", "",
       "PC01|ANA|TOLVANE||2024-03-05 14:07:00| Ana "},
      {"letras más allá de ASCII", "tolvane", "maría", "",
       "PC01|MARÍA|TOLVANE||2024-03-05 14:07:00|maría"},
      {"un apóstrofo en el usuario", "tolvane", "o'brien", "",
       "PC01|OBRIEN|TOLVANE|TAREA DE OBRIEN|2024-03-05 14:07:00|obrien"},
      {"un formulario que quiere cambiar la consulta", "tolvane", "vendedor1", "x%') OR ('1'='1",
       "PC01|VENDEDOR1|X%) OR (1=1||2024-03-05 14:07:00|vendedor1"},
  };
  for (const auto& caso : casos) {
    EnBase("ESTACION", "DELETE FROM Control_Acceso");
    plataforma.nombreEjecutable = caso.programa;
    PlataformaCambiada();
    sesion.Principal().Usuario = caso.usuario;
    RegistrarAcceso(sesion, caso.formulario);
    EXPECT_EQ(Filas(), caso.fila) << caso.caso;
  }
  // No case opens a dialog to the operator.
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(RegistrarAccesoTest, ElUsuarioPublicadoPierdeSusApostrofos) {
  sesion.Principal().Usuario = "o'brien";
  sesion.inicio.UsuarioLogeado = "otro";
  RegistrarAcceso(sesion, "");
  // RegistrarAcceso also overwrites the published UsuarioLogeado with the user minus apostrophes,
  // whatever it held before.
  EXPECT_EQ(sesion.inicio.UsuarioLogeado, "obrien");
}

TEST_F(RegistrarAccesoTest, SiLaConsultaDelMenuFallaSeSigueComoSinTarea) {
  // Without TA_TAREAS the task lookup fails. The rows show this is treated as no task: empty for
  // tolvane and MENU PRINCIPAL for du000du, with no dialog.
  EnBase("ESTACION", "DROP TABLE TA_TAREAS");
  sesion.Principal().Usuario = "vendedor1";
  RegistrarAcceso(sesion, "");
  plataforma.nombreEjecutable = "du000du";
  PlataformaCambiada();
  RegistrarAcceso(sesion, "");
  EXPECT_EQ(Filas(),
            "PC01|VENDEDOR1|TOLVANE||2024-03-05 14:07:00|vendedor1/"
            "PC01|VENDEDOR1|DU000DU|MENU PRINCIPAL|2024-03-05 14:07:00|vendedor1");
  EXPECT_TRUE(dialogos->mostrados.empty());
}

TEST_F(RegistrarAccesoTest, UnaFilaRechazadaSeMuestraYQuedaEnLaTablaDeErrores) {
  // Dropping the table makes the insert fail. The failure shows one dialog and leaves the rejected
  // statement in AUX_ERR.
  EnBase("ESTACION", "DROP TABLE Control_Acceso");
  sesion.Principal().Usuario = "vendedor1";
  RegistrarAcceso(sesion, "");
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_EQ(dialogos->mostrados[0].titulo, "Aviso al Operador!");
  EXPECT_EQ(Contar("ESTACION", "AUX_ERR WHERE SQL LIKE '%INSERT INTO Control_Acceso%'"), 1);
}

// FormularioDelMenu maps a variant form name to its menu name in the table's spelling, so
// FrmMvVentasPedidosRemitos maps to FrmMvVentasPedidos, not FrmMvVentas. Unknown names come back
// unchanged. SinTareaDeMenu marks forms that never get a task, in any letter case.
TEST(NombresDeAcceso, LasDosTablasSeComparanSinMayusculas) {
  static const struct {
    const char* nombre;
    const char* enElMenu;
    bool sinTarea;
  } casos[] = {
      {"FrmMvVentasTactil", "FrmMvVentas", false},
      {"frmmvventasmostrador", "FrmMvVentas", false},
      {"FrmMvVentasPedidosRemitos", "FrmMvVentasPedidos", false},
      {"FrmMvVentasPedidos", "FrmMvVentasPedidos", false},
      {"vt000fac2", "VT000FAC", false},
      {"CT000ASIH", "CT000ASI", false},
      {"DU000PAR", "DU000CFG", false},
      {"DU000CFG", "DU000CFG", false},
      {"tolvane", "tolvane", false},
      {"", "", false},
      {"du000bkp", "du000bkp", true},
      {"QX000EST", "QX000EST", true},
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(FormularioDelMenu(caso.nombre), caso.enElMenu) << caso.nombre;
    EXPECT_EQ(SinTareaDeMenu(caso.nombre), caso.sinTarea) << caso.nombre;
  }
}

}  // namespace
}  // namespace tolvane
