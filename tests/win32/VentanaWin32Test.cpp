// The Win32 window and message boxes of tolvane.exe, driven as a person
// would: real windows under Wine on a virtual display (Xvfb), buttons
// clicked through their window messages, boxes answered through theirs.

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CargaFrmTolvane.h"
#include "app/Salida.h"
#include "app/VentanaOMotivo.h"
#include "app/programa/LecturaBitacora.h"
#include "app/win32/FrmTolvaneWin32.h"
#include "components/sqlite/MotorSqlite.h"
#include "os/Ancho.h"
#include "os/Rutas.h"
#include "os/win32/DialogosWin32.h"
#include "os/win32/EventosWin32.h"
#include "startup/CodigoSalida.h"
#include "support/PlataformaDePrueba.h"
#include "sync/Resultado.h"

namespace tolvane {
namespace {

// GetWindowTextW copies at most 255 characters plus the terminator into the zeroed buffer, so
// longer texts come back cut short.
std::wstring Texto(HWND ventana) {
  wchar_t texto[256] = {};
  GetWindowTextW(ventana, texto, 256);
  return texto;
}

std::vector<HWND> Hijas(HWND ventana) {
  std::vector<HWND> hijas;
  EnumChildWindows(
      ventana,
      [](HWND hija, LPARAM datos) {
        // The callback returns TRUE so enumeration goes on through every descendant, not just
        // direct children; the vector's order is the enumeration order the tests index into.
        reinterpret_cast<std::vector<HWND>*>(datos)->push_back(hija);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&hijas));
  return hijas;
}

// The screen as a 24-bit BMP at TOLVANE_CAPTURA, when that is set: what the
// README shows.
void Capturar(const char* sufijo) {
  // Nothing is written when TOLVANE_CAPTURA is unset, so plain test runs leave no files; when set,
  // its value is a path prefix that the suffix and ".bmp" are appended to.
  const char* destino = std::getenv("TOLVANE_CAPTURA");
  if (destino == nullptr) return;
  const int ancho = GetSystemMetrics(SM_CXSCREEN);
  const int alto = GetSystemMetrics(SM_CYSCREEN);
  HDC pantalla = GetDC(nullptr);
  HDC memoria = CreateCompatibleDC(pantalla);
  HBITMAP imagen = CreateCompatibleBitmap(pantalla, ancho, alto);
  // The bitmap must be selected into the memory DC before BitBlt, or the copy of the screen has
  // nowhere to land.
  SelectObject(memoria, imagen);
  BitBlt(memoria, 0, 0, ancho, alto, pantalla, 0, 0, SRCCOPY);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = ancho;
  // A positive height asks GetDIBits for bottom-up rows, the order a BMP file stores them in, so
  // the buffer can be written out unchanged.
  info.biHeight = alto;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // Each 24-bit row is padded to a multiple of four bytes: 1023 pixels give 3069 bytes, and (3069
  // + 3) & ~3 rounds that to 3072.
  const auto fila = static_cast<std::size_t>((ancho * 3 + 3) & ~3);
  std::vector<unsigned char> pixeles(fila * static_cast<std::size_t>(alto));
  GetDIBits(memoria, imagen, 0, static_cast<UINT>(alto), pixeles.data(),
            reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  BITMAPFILEHEADER cabecera{};
  cabecera.bfType = 0x4D42;
  // Pixel data starts right after the two headers, which are written back to back with nothing
  // between them.
  cabecera.bfOffBits = sizeof cabecera + sizeof info;
  cabecera.bfSize = static_cast<DWORD>(cabecera.bfOffBits + pixeles.size());
  const std::string nombre = std::string(destino) + sufijo + ".bmp";
  if (FILE* archivo = std::fopen(nombre.c_str(), "wb")) {
    std::fwrite(&cabecera, sizeof cabecera, 1, archivo);
    std::fwrite(&info, sizeof info, 1, archivo);
    std::fwrite(pixeles.data(), 1, pixeles.size(), archivo);
    std::fclose(archivo);
  }
  // Handles are released in the reverse order of their creation, after the file is closed.
  DeleteObject(imagen);
  DeleteDC(memoria);
  ReleaseDC(nullptr, pantalla);
}

class VentanaWin32 : public prueba::PruebaConPlataforma {
 protected:
  VentanaWin32() {
    // Real Win32 event handling replaces the fixture's, and every change to plataforma here is
    // followed by PlataformaCambiada before the session is used.
    plataforma.eventos = std::make_shared<EventosWin32>();
    PlataformaCambiada();
  }
};

TEST_F(VentanaWin32, LaVentanaEsComoSeDibujo) {
  CrearEstacion(Os(), "ESTACION");
  plataforma.lineaComandos = "@Server=;@DbName=ESTACION;@Usuario=vendedor1;";
  PlataformaCambiada();
  ASSERT_EQ(CargarFrmTolvane(sesion, true).carga, Carga::kMostrarVentana);
  FrmTolvaneWin32 ventana(sesion);
  ASSERT_NE(ventana.Ventana(), nullptr);
  ShowWindow(ventana.Ventana(), SW_SHOWNORMAL);
  UpdateWindow(ventana.Ventana());
  EXPECT_EQ(Texto(ventana.Ventana()), L"Enviar y Recibir Pedidos");
  RECT cliente{};
  GetClientRect(ventana.Ventana(), &cliente);
  // The client area is expected to be exactly 283 by 89 pixels, excluding caption and borders.
  EXPECT_EQ(cliente.right, 283);
  EXPECT_EQ(cliente.bottom, 89);
  const std::vector<HWND> botones = Hijas(ventana.Ventana());
  ASSERT_EQ(botones.size(), 2u) << "two buttons and nothing else";
  EXPECT_EQ(Texto(botones[0]), L"Enviar");
  EXPECT_EQ(Texto(botones[1]), L"Descargar");
  RECT enviar{};
  GetWindowRect(botones[0], &enviar);
  // GetWindowRect gives screen coordinates; mapping its two corner points into the window's client
  // space makes the 24,24 origin comparable.
  MapWindowPoints(nullptr, ventana.Ventana(), reinterpret_cast<POINT*>(&enviar), 2);
  EXPECT_EQ(enviar.left, 24);
  EXPECT_EQ(enviar.top, 24);
  EXPECT_EQ(enviar.right - enviar.left, 105);
  EXPECT_EQ(enviar.bottom - enviar.top, 41);
  // Twenty rounds of message processing let pending paint messages run, so the capture shows the
  // drawn window rather than a blank one.
  for (int i = 0; i < 20; ++i) ProcesarEventos(sesion.Sistema());
  Capturar("-ventana");
}

// Pressing "Descargar" where no download script exists runs a whole import
// that fails: the operator is told in a box, the window lives on, and the
// run is in the journal.
TEST_F(VentanaWin32, UnClicEnDescargarImportaYUnFalloSeMuestra) {
  CrearEstacion(Os(), "ESTACION");
  plataforma.lineaComandos = "@Server=;@DbName=ESTACION;@Usuario=vendedor1;";
  PlataformaCambiada();
  ASSERT_EQ(CargarFrmTolvane(sesion, true).carga, Carga::kMostrarVentana);
  FrmTolvaneWin32 ventana(sesion);
  ShowWindow(ventana.Ventana(), SW_SHOWNORMAL);
  // SendMessageW waits for the click handler to finish, so the import has already run and failed
  // when the next line reads UltimoClic; index 1 is the "Descargar" button.
  SendMessageW(Hijas(ventana.Ventana())[1], BM_CLICK, 0, 0);
  EXPECT_TRUE(ventana.UltimoClic().Fallo());
  // The fixture's dialogos keeps each box it is asked for, so exactly one entry means one failure
  // box and no others.
  ASSERT_EQ(dialogos->mostrados.size(), 1u);
  EXPECT_NE(dialogos->mostrados[0].texto.find("Descargar.cmd"), std::string::npos)
      << dialogos->mostrados[0].texto;
  EXPECT_TRUE(IsWindow(ventana.Ventana()));
  const std::vector<RegistroDeEjecucion> bitacora = LeerBitacora(Os());
  ASSERT_EQ(bitacora.size(), 1u);
  EXPECT_EQ(bitacora[0].operacion, "recibir");
  EXPECT_EQ(bitacora[0].base, "ESTACION");
  // The journal's code must match the exit code derived from the same click result, and must be
  // nonzero because the import failed.
  EXPECT_EQ(bitacora[0].codigo,
            static_cast<int>(SalidaDeTransferencia(ventana.UltimoClic()).codigo));
  EXPECT_NE(bitacora[0].codigo, 0);
  EXPECT_EQ(bitacora[0].mensaje, ventana.UltimoClic().detalle);
}

// Presses the button `id` of the first box titled `titulo` that appears,
// after `antes` (a screenshot) has run.
std::thread Responder(const std::wstring& titulo, int id, const char* captura) {
  return std::thread([titulo, id, captura] {
    // Up to a minute: a loaded machine takes its time to make a window.
    for (int i = 0; i < 1200; ++i) {
      if (HWND caja = FindWindowW(nullptr, titulo.c_str())) {
        // The pause lets the box finish drawing before a screenshot or the reply.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (captura != nullptr) Capturar(captura);
        // A posted WM_COMMAND carrying a button id closes the message box, and MessageBox returns
        // that id; posting keeps this thread from waiting on the box's own message loop.
        PostMessageW(caja, WM_COMMAND, static_cast<WPARAM>(id), 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
}

TEST_F(VentanaWin32, LaCajaDevuelveElBotonPulsado) {
  static const struct {
    int estilo;
    int boton;
  } casos[] = {
      {msgbox::kAbortarReintentarIgnorar | msgbox::kIconoCritico, msgbox::kReintentar},
      {msgbox::kAbortarReintentarIgnorar | msgbox::kIconoCritico, msgbox::kIgnorar},
      {msgbox::kSoloAceptar | msgbox::kIconoExclamacion, msgbox::kAceptar},
  };
  DialogosWin32 cajas(sesion.Sistema().nombreProducto);
  bool primera = true;
  for (const auto& caso : casos) {
    std::thread respuesta =
        Responder(L"Aviso al Operador!", caso.boton, primera ? "-caja" : nullptr);
    EXPECT_EQ(cajas.Mostrar("Error 3704 en LeerConfiguracion: la conexión está cerrada.",
                            caso.estilo, "Aviso al Operador!"),
              caso.boton);
    // Joining before the next case keeps two responders from hunting for the same title at once.
    respuesta.join();
    primera = false;
  }
}

// The window started by a person on a mistyped station: the reason in a box
// of Windows' own, as well as on standard error, and the run's exit code.
TEST_F(VentanaWin32, UnaBaseMalEscritaSeDiceEnUnaCaja) {
  // No station is created here, so the database named on the command line cannot be reached.
  plataforma.lineaComandos = "@Server=;@DbName=VENTSA;@Usuario=vendedor1;";
  plataforma.nombreProducto = "tolvane 0.1.0";
  // A real DialogosWin32 is installed, so the failure shows an actual message box whose title is
  // the product name.
  plataforma.dialogos = std::make_shared<DialogosWin32>(plataforma.nombreProducto);
  PlataformaCambiada();
  std::wstring texto;
  std::thread respuesta([&] {
    for (int i = 0; i < 1200; ++i) {
      if (HWND caja = FindWindowW(nullptr, L"tolvane 0.1.0")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // A message box's text is its static control's.
        texto = Texto(GetDlgItem(caja, 0xFFFF));
        // IDOK dismisses the single-button box that VentanaOMotivo shows.
        PostMessageW(caja, WM_COMMAND, IDOK, 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  // Standard error is captured before the run so the reason printed there can be checked alongside
  // the box's text.
  testing::internal::CaptureStderr();
  const Salida salida = VentanaOMotivo(sesion, [&]() -> Salida {
    const CargaRealizada carga = CargarFrmTolvane(sesion, true);
    // This lambda only ever returns kExito or kErrorInterno; the test expects kSinConexion, so the
    // exit code checked below does not come from this lambda.
    return {
        carga.carga == Carga::kMostrarVentana ? CodigoSalida::kExito : CodigoSalida::kErrorInterno,
        {}};
  });
  const std::string errores = testing::internal::GetCapturedStderr();
  // By now the box has been answered, since Mostrar returned; the join only waits for the thread
  // to exit.
  respuesta.join();
  EXPECT_EQ(salida.codigo, CodigoSalida::kSinConexion);
  EXPECT_NE(texto.find(L"No se pudo conectar con la base de datos \"VENTSA\""), std::wstring::npos)
      << DesdeAncho(texto);
  EXPECT_NE(errores.find("No se pudo conectar con la base de datos \"VENTSA\""), std::string::npos)
      << errores;
}

}  // namespace
}  // namespace tolvane
