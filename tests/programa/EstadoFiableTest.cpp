// `estado` and the run journal against what a full disk, a hostile central
// site and a helper left running do: the real program on real station files,
// real FIFOs, resource limits (prlimit) and a time limit (timeout) on every
// run that could hang, so that a hang fails the test instead of blocking it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EstacionEnUso.h"
#include "app/programa/Bitacora.h"
#include "app/programa/LecturaBitacora.h"
#include "support/PlataformaDePrueba.h"
#include "support/Programa.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using prueba::Ejecucion;
using prueba::Envio;
using prueba::Tiene;

// Every run that could wait on a pipe: killed after a minute.
const std::vector<std::string> kConLimite = {"/usr/bin/timeout", "-s", "KILL", "60"};
constexpr int kMatadoPorElLimite = -1;  // EjecutarPrograma's code for a signal
constexpr const char* kSubidaFallida = "#!/bin/sh\nexit 3\n";

// The station's JSON as a strict reader takes it: UTF-8 that is not valid
// fails it.
nlohmann::json Json(const std::string& texto) {
  return nlohmann::json::parse(texto);
}

std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> lineas;
  std::istringstream entrada(texto);
  for (std::string linea; std::getline(entrada, linea);) lineas.push_back(linea);
  return lineas;
}

class EstadoFiable : public prueba::EstacionEnUso {
 protected:
  fs::path Rechazados() const { return Local("c/RECIBIR/PEDIDOS/RECHAZADOS"); }
  fs::path Bitacora() const { return Datos() / "tolvane.jsonl"; }

  // A run of another station, for a journal that holds something.
  static std::string LineaAjena(int i) {
    RegistroDeEjecucion r;
    r.inicio = std::chrono::system_clock::now();
    r.fin = r.inicio;
    r.operacion = "enviar";
    r.base = "OTRA";
    r.mensaje = "relleno " + std::to_string(i);
    return LineaDeRegistro(r) + "\n";
  }

  // A run of station A, `horas` ago.
  static std::string LineaDeA(const std::string& operacion, int codigo, std::chrono::hours hace) {
    RegistroDeEjecucion r;
    r.inicio = std::chrono::system_clock::now() - hace;
    r.fin = r.inicio + std::chrono::seconds(1);
    r.operacion = operacion;
    r.base = "A";
    r.codigo = codigo;
    r.codigoScript = 0;
    r.mensaje = "hace " + std::to_string(hace.count()) + " horas";
    return LineaDeRegistro(r) + "\n";
  }
};

// A full disk cuts a run's journal line; the next run's line starts on a
// line of its own, so the failed export it notes is seen, and so is the cut
// line. The disk is full as far as the run can tell: its files may grow no
// further than a limit (RLIMIT_FSIZE, its signal ignored as a full disk
// gives none), which the journal, made the largest file, reaches first.
TEST_F(EstadoFiable, UnaLineaCortadaPorElDiscoLlenoNoSeTraeLaSiguiente) {
  Generar("A", 1, 1);
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  std::string relleno;
  for (int i = 0; relleno.size() < 4 * 1024 * 1024; ++i) relleno += LineaAjena(i);
  prueba::EscribirBytes(Bitacora(), relleno);
  const std::map<std::string, std::string> sinRotar = {{"TOLVANE_BITACORA_MAX", "67108864"}};
  const std::string limite = "--fsize=" + std::to_string(relleno.size() + 40);
  const Ejecucion llena =
      Ejecutar({Envio("A")}, sinRotar,
               {"/bin/sh", "-c", "trap '' XFSZ; exec /usr/bin/prlimit \"$0\" -- \"$@\"", limite});
  EXPECT_EQ(llena.codigo, 9) << llena.errores;
  EXPECT_TRUE(Tiene(llena.errores, "no se pudo escribir en")) << llena.errores;
  ASSERT_EQ(fs::file_size(Bitacora()), relleno.size() + 40) << "the line was not cut";

  const Ejecucion siguiente = Ejecutar({Envio("A")}, sinRotar);
  EXPECT_EQ(siguiente.codigo, 9) << siguiente.errores;
  const std::vector<RegistroDeEjecucion> leidas = LeerBitacora(Os());
  ASSERT_FALSE(leidas.empty());
  EXPECT_EQ(leidas.back().base, "A");
  EXPECT_EQ(leidas.back().codigo, 9);

  const Ejecucion estado = Estado("A", false);
  EXPECT_EQ(estado.codigo, 16 + 1 + 8) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "ATENCIÓN: La última ejecución de enviar")) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida, "no es una ejecución")) << estado.salida;
}

// Text that is not UTF-8 (an encoded surrogate, an overlong form, a byte of
// Windows-1252) in a station's name and in names planted in the transfer
// folders: the journal and `estado --json` stay JSON a strict reader takes,
// and no name prints a line of its own in the text.
TEST_F(EstadoFiable, TextoQueNoEsUtf8NiUnNombreConSaltosEngananAlLector) {
  const std::string base = "A\xED\xA0\x80\xE0\x80\xAF\xE9";
  Generar(base, 1, 1);
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  ASSERT_EQ(Ejecutar({Envio(base)}).codigo, 9);
  for (const std::string& linea : Lineas(prueba::LeerBytes(Bitacora()))) {
    EXPECT_NO_THROW(Json(linea)) << linea;
  }
  fs::create_directories(Rechazados());
  for (const std::string& nombre :
       {std::string("PEDIDOS_\xED\xA0\x80.TXT"), std::string("x\nNada requiere atención.\n"),
        std::string("y\x1B[2K\rNada requiere atención.")}) {
    prueba::EscribirBytes(Rechazados() / nombre, "\r\n");
  }

  const Ejecucion json = Estado(base);
  EXPECT_EQ(json.codigo, 16 + 1 + 4) << json.salida;
  nlohmann::json leido;
  ASSERT_NO_THROW(leido = Json(json.salida)) << json.salida;
  EXPECT_EQ(leido["apartados"].size(), 3u);
  EXPECT_TRUE(leido["base"].get<std::string>().starts_with("A\xEF\xBF\xBD")) << json.salida;
  // The station's runs are found in the journal, which keeps its name so.
  EXPECT_EQ(leido["ultimas"].back()["codigo"], 9) << json.salida;

  const Ejecucion texto = Estado(base, false);
  EXPECT_EQ(texto.codigo, 16 + 1 + 4);
  for (const std::string& linea : Lineas(texto.salida)) {
    EXPECT_FALSE(linea.starts_with("Nada requiere atención.")) << texto.salida;
    EXPECT_EQ(linea.find('\r'), std::string::npos) << texto.salida;
    EXPECT_EQ(linea.find('\x1B'), std::string::npos) << texto.salida;
  }
  EXPECT_TRUE(Tiene(texto.salida,
                    "«C:\\RECIBIR\\PEDIDOS\\RECHAZADOS\\x\\x0ANada requiere atención."
                    "\\x0A»"))
      << texto.salida;
  EXPECT_TRUE(Tiene(texto.salida, "Estación «A\\xED\\xA0\\x80\\xE0\\x80\\xAF\\xE9»"))
      << texto.salida;
}

// A sparse 2 GiB file set aside: estado reads it a part at a time, within a
// limit of memory far below its size, and soon: its first part is no
// transfer file. Unless the import may read files that large
// (TOLVANE_MAX_ARCHIVO), it does not count it at all, as no import would.
TEST_F(EstadoFiable, UnArchivoApartadoDeDosGiBNoAgotaLaMemoria) {
  Generar("A", 1, 1);
  fs::create_directories(Rechazados());
  const fs::path grande = Rechazados() / "PEDIDOS_20260101_000000.TXT";
  prueba::EscribirBytes(grande, "\r\n");
  fs::resize_file(grande, 2ull * 1024 * 1024 * 1024);
  std::vector<std::string> limitado = kConLimite;
  for (const char* palabra : {"/usr/bin/prlimit", "--as=536870912", "--"}) {
    limitado.push_back(palabra);
  }

  static const struct {
    const char* maximo;
    const char* error;
  } casos[] = {
      {"4G", "carácter de control 0 (línea 2, columna 1)"},
      {nullptr, "tiene más de los 1073741824 bytes que se leen (TOLVANE_MAX_ARCHIVO)"},
  };
  for (const auto& caso : casos) {
    std::map<std::string, std::string> extra;
    if (caso.maximo != nullptr) extra["TOLVANE_MAX_ARCHIVO"] = caso.maximo;
    const Ejecucion estado = Estado("A", true, extra, limitado);
    EXPECT_EQ(estado.codigo, 16 + 4) << estado.errores;
    nlohmann::json leido;
    ASSERT_NO_THROW(leido = Json(estado.salida)) << estado.salida << estado.errores;
    ASSERT_EQ(leido["apartados"].size(), 1u);
    EXPECT_EQ(leido["apartados"][0]["bytes"], 2ll * 1024 * 1024 * 1024);
    EXPECT_TRUE(Tiene(leido["apartados"][0]["error"].get<std::string>(), caso.error))
        << estado.salida;
  }
}

// FIFOs where files belong: in RECHAZADOS, as the received file and as the
// journal. Nothing waits on them, nothing is written through them, what
// cannot be read needs a person, and a transfer goes on with its own exit
// code.
TEST_F(EstadoFiable, UnaTuberiaNoDetieneAlEstadoNiALaTransferencia) {
  Generar("A", 1, 1);
  fs::create_directories(Rechazados());
  fs::create_directories(Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO"));
  ASSERT_EQ(::mkfifo((Rechazados() / "PEDIDOS_20260101_000000.TXT").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(Local("c/RECIBIR/PEDIDOS/PEDIDOS_AUTO/PEDIDOS.TXT").c_str(), 0600), 0);

  const Ejecucion estado = Estado("A", false, {}, kConLimite);
  ASSERT_NE(estado.codigo, kMatadoPorElLimite) << "estado waited on a pipe";
  EXPECT_EQ(estado.codigo, 16 + 4 + 8) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida,
                    "ATENCIÓN: No se puede leer «C:\\RECIBIR\\PEDIDOS\\RECHAZADOS\\"
                    "PEDIDOS_20260101_000000.TXT»"))
      << estado.salida;
  EXPECT_TRUE(
      Tiene(estado.salida, "ATENCIÓN: No se puede leer «C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\"))
      << estado.salida;

  // The journal a FIFO, then a link to a file of someone else's: the export
  // runs and ends as it would, its line goes nowhere, and the file the link
  // names is as it was.
  Guion("c/PEDIDOS_AUTO/Subir.cmd", kSubidaFallida);
  fs::remove(Bitacora());
  ASSERT_EQ(::mkfifo(Bitacora().c_str(), 0600), 0);
  const Ejecucion conTuberia = Ejecutar({Envio("A")}, {}, kConLimite);
  ASSERT_NE(conTuberia.codigo, kMatadoPorElLimite) << "the transfer waited on the journal";
  EXPECT_EQ(conTuberia.codigo, 9) << conTuberia.errores;
  EXPECT_TRUE(Tiene(conTuberia.errores, "no es un archivo común")) << conTuberia.errores;
  EXPECT_TRUE(fs::is_fifo(Bitacora()));
  const Ejecucion estadoConTuberia = Estado("A", false, {}, kConLimite);
  ASSERT_NE(estadoConTuberia.codigo, kMatadoPorElLimite) << "estado waited on the journal";
  EXPECT_TRUE(Tiene(estadoConTuberia.salida, "No se pudo leer la bitácora"))
      << estadoConTuberia.salida;

  fs::remove(Bitacora());
  const fs::path ajeno = carpeta.Ruta() / "ajeno.txt";
  prueba::EscribirBytes(ajeno, "de otro");
  fs::create_symlink(ajeno, Bitacora());
  const Ejecucion conEnlace = Ejecutar({Envio("A")}, {}, kConLimite);
  EXPECT_EQ(conEnlace.codigo, 9) << conEnlace.errores;
  EXPECT_TRUE(Tiene(conEnlace.errores, "no es un archivo común")) << conEnlace.errores;
  EXPECT_EQ(prueba::LeerBytes(ajeno), "de otro");
  EXPECT_TRUE(fs::is_symlink(Bitacora()));
}

// Every file of the data folder with its size, time and bytes.
std::map<std::string, std::string> Firmas(const fs::path& carpeta) {
  std::map<std::string, std::string> firmas;
  for (const auto& entrada : fs::directory_iterator(carpeta)) {
    struct stat datos {};
    ::lstat(entrada.path().c_str(), &datos);
    firmas[entrada.path().filename().string()] =
        std::to_string(datos.st_size) + " " + std::to_string(datos.st_mtim.tv_sec) + "." +
        std::to_string(datos.st_mtim.tv_nsec) + " " + prueba::LeerBytes(entrada.path());
  }
  return firmas;
}

// estado reads the database without writing a byte of it: no -wal or -shm
// made, kept or removed, not when the station is at rest, not when a
// connection that died left its log with commits, which estado still reads.
TEST_F(EstadoFiable, ElEstadoNoTocaLosArchivosDeLaBase) {
  Generar("A", 3, 1);
  const fs::path copia = carpeta.Ruta() / "copia";
  fs::create_directories(copia);
  // A connection marks one order as passed on, and the files are taken as
  // they stand while it is still open: what a killed program leaves.
  const std::string base = (Datos() / "A.db").string();
  const std::string comando =
      "sqlite3 '" + base +
      "' 'PRAGMA wal_autocheckpoint=0' \"UPDATE MV_CPTE SET NROCOMPROBANTEASOCIADO='AUTO' WHERE "
      "IDCOMPROBANTE=(SELECT MIN(IDCOMPROBANTE) FROM MV_CPTE)\" '.shell cp " +
      base + " " + base + "-wal " + base + "-shm " + copia.string() + "/' >/dev/null";
  ASSERT_EQ(std::system(comando.c_str()), 0);

  // At rest: only the database's file and the journal.
  auto antes = Firmas(Datos());
  ASSERT_EQ(antes.size(), 2u);
  for (const bool json : {true, false}) {
    const Ejecucion estado = Estado("A", json);
    EXPECT_EQ(estado.codigo, 0) << estado.salida << estado.errores;
    EXPECT_TRUE(Tiene(estado.salida, json ? "\"pedidos_pendientes\":2" : "2 pedidos, 4 renglones"))
        << estado.salida;
    EXPECT_EQ(Firmas(Datos()), antes) << (json ? "json" : "text");
  }

  // Its log holds the marking, which the database's file lacks.
  for (const char* parte : {"A.db", "A.db-wal", "A.db-shm"}) {
    fs::copy_file(copia / parte, Datos() / parte, fs::copy_options::overwrite_existing);
  }
  antes = Firmas(Datos());
  const Ejecucion conRegistro = Estado("A");
  EXPECT_EQ(conRegistro.codigo, 0) << conRegistro.errores;
  EXPECT_TRUE(Tiene(conRegistro.salida, "\"pedidos_pendientes\":2")) << conRegistro.salida;
  EXPECT_EQ(Firmas(Datos()), antes);

  // A log without its -shm only a writer can read: estado says so and
  // leaves it.
  fs::remove(Datos() / "A.db-shm");
  antes = Firmas(Datos());
  const Ejecucion sinIndice = Estado("A");
  EXPECT_EQ(sinIndice.codigo, 4) << sinIndice.salida;
  EXPECT_TRUE(Tiene(sinIndice.errores, "A.db-wal")) << sinIndice.errores;
  EXPECT_EQ(Firmas(Datos()), antes);
}

// A helper that Subir.cmd leaves running holds the export folder (it
// inherited the lock): every later export ends with 10. After a few such
// runs estado needs a person and names the process that holds it.
TEST_F(EstadoFiable, UnAyudanteQueRetieneLaCarpetaNecesitaUnaPersona) {
  Generar("A", 1, 1);
  Guion("c/PEDIDOS_AUTO/Subir.cmd",
        "#!/bin/sh\nsleep 300 >/dev/null 2>&1 &\necho $! > ../ayudante.pid\nexit 0\n");
  ASSERT_EQ(Ejecutar({Envio("A")}).codigo, 0);
  const int ayudante = std::stoi(prueba::LeerBytes(Local("c/ayudante.pid")));
  struct Matar {
    int pid;
    ~Matar() { ::kill(pid, SIGKILL); }
  } alFinal{ayudante};
  const std::map<std::string, std::string> sinEspera = {{"TOLVANE_ESPERA_TRANSFERENCIA", "0"}};
  ASSERT_EQ(Ejecutar({Envio("A")}, sinEspera).codigo, 10);
  // Once busy is a station's everyday life.
  EXPECT_EQ(Estado("A").codigo, 0);
  for (int vez = 0; vez < 2; ++vez) ASSERT_EQ(Ejecutar({Envio("A")}, sinEspera).codigo, 10);

  const Ejecucion estado = Estado("A", false);
  EXPECT_EQ(estado.codigo, 16 + 32) << estado.salida;
  EXPECT_TRUE(Tiene(estado.salida,
                    "La carpeta «C:\\PEDIDOS_AUTO» estuvo ocupada por otro "
                    "programa en las últimas 3 ejecuciones de enviar"))
      << estado.salida;
  EXPECT_TRUE(
      Tiene(estado.salida, "la ocupa el proceso " + std::to_string(ayudante) + " «sleep 300»"))
      << estado.salida;
  const nlohmann::json json = Json(Estado("A").salida);
  ASSERT_EQ(json["carpetas_ocupadas"].size(), 1u);
  EXPECT_EQ(json["carpetas_ocupadas"][0]["ocupantes"][0]["pid"], ayudante);

  // Once it has ended, the next export goes through and all is well again.
  ::kill(ayudante, SIGKILL);
  for (int i = 0; i < 100 && ::kill(ayudante, 0) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(Ejecutar({Envio("A")}).codigo, 0);
  EXPECT_EQ(Estado("A").codigo, 0);
}

// No export or import went through for longer than TOLVANE_ALERTA_HORAS
// (24 unless set; 0 turns it off): the scheduler stopped, or every run
// failed in a way the last run alone does not show.
TEST_F(EstadoFiable, SinTransferenciasPorMasDeLasHorasDeAlerta) {
  Generar("A", 1, 1);
  prueba::EscribirBytes(Bitacora(), LineaDeA("recibir", 0, std::chrono::hours(30)) +
                                        LineaDeA("enviar", 0, std::chrono::hours(2)));
  static const struct {
    const char* horas;
    int codigo;
  } casos[] = {{nullptr, 16 + 64}, {"48", 0}, {"0", 0}, {"29", 16 + 64}, {"1", 16 + 64}};
  for (const auto& caso : casos) {
    std::map<std::string, std::string> extra;
    if (caso.horas != nullptr) extra["TOLVANE_ALERTA_HORAS"] = caso.horas;
    const Ejecucion estado = Estado("A", false, extra);
    EXPECT_EQ(estado.codigo, caso.codigo) << (caso.horas ? caso.horas : "sin valor") << "\n"
                                          << estado.salida;
  }
  const Ejecucion estado = Estado("A", false);
  EXPECT_TRUE(Tiene(estado.salida, "ATENCIÓN: Ninguna recepción se completó desde el "))
      << estado.salida;
  EXPECT_FALSE(Tiene(estado.salida, "Ningún envío")) << estado.salida;
}

}  // namespace
}  // namespace tolvane
