// The run journal on disk: what a line holds, what a reader makes of a
// damaged file, its bound, and programs writing to it at once.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/programa/Bitacora.h"
#include "app/programa/LecturaBitacora.h"
#include "base/OcultarSecretos.h"
#include "os/Utf8.h"
#include "support/PlataformaDePrueba.h"

namespace tolvane {
namespace {

using namespace std::chrono_literals;

class BitacoraTest : public prueba::PruebaConPlataforma {
 protected:
  BitacoraTest() { ambiente->variables["TOLVANE_DATOS"] = (carpeta.Ruta() / "datos").string(); }

  static RegistroDeEjecucion Registro(const std::string& mensaje, int codigo = 0) {
    RegistroDeEjecucion r;
    r.inicio = std::chrono::system_clock::from_time_t(1800000000);
    r.fin = r.inicio + 3s;
    r.operacion = "recibir";
    r.base = "VENTAS";
    r.pedidos = 4;
    r.renglones = 9;
    r.omitidos = 1;
    r.bytes = 1234;
    r.archivo = "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT";
    r.script = "C:\\RECIBIR\\PEDIDOS\\Descargar.cmd";
    r.codigoScript = 0;
    r.codigo = codigo;
    r.mensaje = mensaje;
    return r;
  }

  std::string Contenido() const { return prueba::LeerBytes(ArchivoDeBitacora(Os())); }
};

TEST_F(BitacoraTest, UnaLineaDevuelveLaEjecucionTalCual) {
  // Quotes, backslashes, a line break, a control byte and a byte that is not
  // UTF-8: the line stays one line that a reader takes back.
  const std::string mensaje = "Bar \"El Gato\" C:\\x\nsegunda\x01 \xE9 Ñandú";
  BitacoraDeLaEstacion(sesion)->Registrar(Registro(mensaje, 9));
  const std::string contenido = Contenido();
  ASSERT_EQ(contenido.find('\n'), contenido.size() - 1) << contenido;
  EXPECT_TRUE(contenido.starts_with(
      "{\"inicio\":\"2027-01-15T08:00:00Z\",\"fin\":\"2027-01-15T08:00:03Z\""))
      << contenido;

  const std::vector<RegistroDeEjecucion> leidos = LeerBitacora(Os());
  ASSERT_EQ(leidos.size(), 1u);
  const RegistroDeEjecucion& r = leidos.front();
  EXPECT_EQ(r.inicio, Registro("").inicio);
  EXPECT_EQ(r.fin, Registro("").fin);
  EXPECT_EQ(r.operacion, "recibir");
  EXPECT_EQ(r.pedidos, 4);
  EXPECT_EQ(r.renglones, 9);
  EXPECT_EQ(r.omitidos, 1);
  EXPECT_EQ(r.bytes, 1234);
  EXPECT_EQ(r.archivo, "C:\\RECIBIR\\PEDIDOS\\PEDIDOS_AUTO\\PEDIDOS.TXT");
  EXPECT_EQ(r.codigoScript, 0);
  EXPECT_EQ(r.codigo, 9);
  EXPECT_EQ(r.mensaje, "Bar \"El Gato\" C:\\x\nsegunda\x01 \xEF\xBF\xBD Ñandú");
}

TEST_F(BitacoraTest, LasClavesNoLleganALaBitacora) {
  sesion.AgregarSecreto("clave-de-la-estacion");
  RegistroDeEjecucion r = Registro("falló con clave-de-la-estacion; PWD=otra;");
  r.base = "DRIVER={X};PWD=otra;";
  BitacoraDeLaEstacion(sesion)->Registrar(r);
  const std::string contenido = Contenido();
  EXPECT_EQ(contenido.find("clave-de-la-estacion"), std::string::npos) << contenido;
  EXPECT_EQ(contenido.find("otra"), std::string::npos) << contenido;
  EXPECT_NE(contenido.find("****"), std::string::npos) << contenido;
}

TEST_F(BitacoraTest, ElLectorSaltaLaLineaInconclusaYLoQueNoEsUnaEjecucion) {
  BitacoraDeLaEstacion(sesion)->Registrar(Registro("primera"));
  const std::string linea = LineaDeRegistro(Registro("segunda"));
  std::string contenido = Contenido() + "no es json\n" + "{\"codigo\":0}\n" + linea + "\n";
  // A run killed in the middle of its write leaves part of a line.
  contenido += linea.substr(0, linea.size() / 2);
  prueba::EscribirBytes(ArchivoDeBitacora(Os()), contenido);

  std::vector<RegistroDeEjecucion> leidos = LeerBitacora(Os());
  ASSERT_EQ(leidos.size(), 2u);
  EXPECT_EQ(leidos[0].mensaje, "primera");
  EXPECT_EQ(leidos[1].mensaje, "segunda");

  // Even a whole object is skipped while its line end is missing.
  prueba::EscribirBytes(ArchivoDeBitacora(Os()),
                        contenido.substr(0, contenido.rfind('\n') + 1) + linea);
  EXPECT_EQ(LeerBitacora(Os()).size(), 2u);
}

TEST_F(BitacoraTest, AlLlenarseLaBitacoraPasaAlArchivoAnterior) {
  const std::size_t largo = LineaDeRegistro(Registro("00")).size() + 1;
  ambiente->variables["TOLVANE_BITACORA_MAX"] = std::to_string(3 * largo);
  for (int i = 0; i < 7; ++i) {
    BitacoraDeLaEstacion(sesion)->Registrar(Registro(std::to_string(10 + i)));
  }
  // Three lines a file: 10-12 went with the first rotation, 13-15 are the
  // previous file, 16 the current one.
  EXPECT_EQ(std::filesystem::file_size(ArchivoDeBitacoraAnterior(Os())), 3 * largo);
  EXPECT_EQ(std::filesystem::file_size(ArchivoDeBitacora(Os())), largo);
  const std::vector<RegistroDeEjecucion> leidos = LeerBitacora(Os());
  ASSERT_EQ(leidos.size(), 4u);
  for (std::size_t i = 0; i < leidos.size(); ++i) {
    EXPECT_EQ(leidos[i].mensaje, std::to_string(13 + i));
  }
}

// Programs started together by a scheduler write to one journal; each line
// goes whole, none is lost, also across rotations.
TEST_F(BitacoraTest, VariosProgramasEscribenALaVezSinMezclarLineas) {
  constexpr int kProgramas = 4;
  constexpr int kLineas = 200;
  const std::size_t largo = LineaDeRegistro(Registro("p0-000")).size() + 1;
  ambiente->variables["TOLVANE_BITACORA_MAX"] = std::to_string(1000 * largo);
  std::vector<pid_t> hijos;
  for (int p = 0; p < kProgramas; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kLineas; ++i) {
        char mensaje[16];
        std::snprintf(mensaje, sizeof mensaje, "p%d-%03d", p, i);
        BitacoraDeLaEstacion(sesion)->Registrar(Registro(mensaje));
      }
      ::_exit(0);
    }
    hijos.push_back(pid);
  }
  for (const pid_t pid : hijos) {
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
  }
  const std::string contenido = Contenido();
  EXPECT_EQ(contenido.size(), kProgramas * kLineas * largo);
  std::vector<int> siguiente(kProgramas, 0);
  for (const RegistroDeEjecucion& r : LeerBitacora(Os())) {
    const int p = r.mensaje[1] - '0';
    ASSERT_GE(p, 0);
    ASSERT_LT(p, kProgramas);
    EXPECT_EQ(std::stoi(r.mensaje.substr(3)), siguiente[static_cast<std::size_t>(p)]++);
  }
  for (const int lineas : siguiente) EXPECT_EQ(lineas, kLineas);

  // The same with a bound that makes them rotate again and again while they
  // write: every line is whole, in one file or the other, and each file
  // stays within its bound.
  std::filesystem::remove(ArchivoDeBitacora(Os()));
  ambiente->variables["TOLVANE_BITACORA_MAX"] = std::to_string(50 * largo);
  hijos.clear();
  for (int p = 0; p < kProgramas; ++p) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 0; i < kLineas / 2; ++i)
        BitacoraDeLaEstacion(sesion)->Registrar(Registro("p0-000"));
      ::_exit(0);
    }
    hijos.push_back(pid);
  }
  for (const pid_t pid : hijos) ::waitpid(pid, nullptr, 0);
  const auto total = std::filesystem::file_size(ArchivoDeBitacora(Os())) +
                     std::filesystem::file_size(ArchivoDeBitacoraAnterior(Os()));
  EXPECT_EQ(total % largo, 0u);
  EXPECT_LE(std::filesystem::file_size(ArchivoDeBitacora(Os())), 50 * largo);
  EXPECT_LE(std::filesystem::file_size(ArchivoDeBitacoraAnterior(Os())), 50 * largo);
  EXPECT_EQ(LeerBitacora(Os()).size(), total / largo);
}

// A run cut short while it wrote (a full disk) leaves part of a line; the
// next one starts its own on a line of its own, and the reader names the
// part it cannot take.
TEST_F(BitacoraTest, UnaLineaCortadaNoSeLlevaLaSiguiente) {
  const std::string linea = LineaDeRegistro(Registro("cortada"));
  prueba::EscribirBytes(ArchivoDeBitacora(Os()), linea.substr(0, 30));
  BitacoraDeLaEstacion(sesion)->Registrar(Registro("entera", 9));
  EXPECT_EQ(Contenido(),
            linea.substr(0, 30) + "\n" + LineaDeRegistro(Registro("entera", 9)) + "\n");
  std::vector<RegistroDeEjecucion> leidas;
  const std::vector<std::string> problemas =
      RecorrerBitacora(Os(), [&](RegistroDeEjecucion&& r) { leidas.push_back(std::move(r)); });
  ASSERT_EQ(leidas.size(), 1u);
  EXPECT_EQ(leidas[0].mensaje, "entera");
  ASSERT_EQ(problemas.size(), 1u);
  EXPECT_EQ(problemas[0],
            "La línea 1 de «" + ArchivoDeBitacora(Os()).string() + "» no es una ejecución.");
}

// Every field of a line is valid UTF-8, whatever a run held: an encoded
// surrogate, an overlong form, a value beyond Unicode, a cut sequence.
TEST_F(BitacoraTest, CadaCampoEsUtf8Valido) {
  RegistroDeEjecucion r = Registro("\xED\xA0\x80 \xE0\x80\xAF \xF4\x90\x80\x80 \xC3");
  r.base = "VENTAS\xC0\xAF";
  r.servidor = "\xFF";
  r.archivo = "C:\\\xED\xBF\xBF";
  BitacoraDeLaEstacion(sesion)->Registrar(r);
  const std::string contenido = Contenido();
  for (std::size_t i = 0; i < contenido.size();) {
    const std::size_t desde = i;
    const char32_t punto = LeerUtf8(contenido, i);
    EXPECT_TRUE(punto != kCaracterReemplazo ||
                std::string_view(contenido).substr(desde, i - desde) == "\xEF\xBF\xBD")
        << "byte " << desde << " of " << contenido;
  }
  ASSERT_EQ(LeerBitacora(Os()).size(), 1u);
}

}  // namespace
}  // namespace tolvane
