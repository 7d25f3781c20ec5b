/*
 * Shows the Win32 window and routes its button clicks to the transfers. The class is registered
 * with DefWindowProcW; once the window exists, the constructor stores `this` in the window's user
 * data and only then installs Procedimiento, which finds the object through that data. A click
 * reaches Pulsado, which runs the matching operation through Clic. Mostrar's loop ends when
 * WM_DESTROY posts the quit message; the destructor first clears the user data, so destroying the
 * window from code neither posts it nor reaches a half-destroyed object.
 */
#include "app/win32/FrmTolvaneWin32.h"

#include "sync/Enviar.h"
#include "sync/Recibir.h"

namespace tolvane {
namespace {

// The same name registers the class and creates the window.
constexpr wchar_t kClase[] = L"FrmTolvane";

// The client area's sizes, as on Linux.
using namespace medidas_ventana;

// Button ids, passed as the child's HMENU and read back from LOWORD(wParam) of WM_COMMAND.
constexpr int kCmdEnviar = 1;
constexpr int kCmdRecibir = 2;

void RegistrarClase() {
  // Function-local static: registration runs once per process, even with several windows; its
  // result is not used, and the constructor checks the window it creates instead.
  static const bool registrada = [] {
    WNDCLASSEXW clase{};
    clase.cbSize = sizeof clase;
    // Messages sent while CreateWindowExW runs arrive before the user data holds `this`, so the
    // default procedure takes them until Procedimiento is installed.
    clase.lpfnWndProc = DefWindowProcW;
    clase.hInstance = GetModuleHandleW(nullptr);
    clase.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    clase.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));      // IDI_APPLICATION
    clase.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    clase.lpszClassName = kClase;
    return RegisterClassExW(&clase) != 0;
  }();
  static_cast<void>(registrada);
}

HWND Boton(HWND ventana, const wchar_t* texto, int izquierda, int id, HFONT letra, DWORD estilo) {
  HWND boton = CreateWindowExW(0, L"BUTTON", texto, WS_CHILD | WS_VISIBLE | WS_TABSTOP | estilo,
                               izquierda, kArribaBotones, kAnchoBoton, kAltoBoton, ventana,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  SendMessageW(boton, WM_SETFONT, reinterpret_cast<WPARAM>(letra), TRUE);
  return boton;
}

}  // namespace

FrmTolvaneWin32::FrmTolvaneWin32(Sesion& sesion) : FrmTolvaneBase(sesion) {
  RegistrarClase();
  NONCLIENTMETRICSW metricas{};
  metricas.cbSize = sizeof metricas;
  // If the metrics cannot be read, letra_ stays null and WM_SETFONT with a null font leaves the
  // buttons on the system font.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metricas, &metricas, 0)) {
    letra_ = CreateFontIndirectW(&metricas.lfMessageFont);
  }
  constexpr DWORD kEstilo = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // AdjustWindowRectEx widens the client rectangle by the caption and borders, so the outer size
  // computed below leaves a client area of exactly kAncho by kAlto.
  RECT marco{0, 0, kAncho, kAlto};
  AdjustWindowRectEx(&marco, kEstilo, FALSE, 0);
  ventana_ = CreateWindowExW(0, kClase, L"Enviar y Recibir Pedidos", kEstilo, CW_USEDEFAULT,
                             CW_USEDEFAULT, marco.right - marco.left, marco.bottom - marco.top,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Without a window, Mostrar returns 1 and the destructor skips DestroyWindow.
  if (ventana_ == nullptr) return;
  // Set before the procedure swap so that the first message Procedimiento sees already finds the
  // object.
  SetWindowLongPtrW(ventana_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(ventana_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedimiento));
  // As the default push button with the focus, "Enviar" is what Enter presses through
  // IsDialogMessageW.
  SetFocus(Boton(ventana_, L"Enviar", kIzquierdaEnviar, kCmdEnviar, letra_, BS_DEFPUSHBUTTON));
  Boton(ventana_, L"Descargar", kIzquierdaRecibir, kCmdRecibir, letra_, BS_PUSHBUTTON);
}

FrmTolvaneWin32::~FrmTolvaneWin32() {
  if (ventana_ != nullptr) {
    // Destroyed by its owner, not closed by the operator: the thread's
    // message loop is not told to end.
    SetWindowLongPtrW(ventana_, GWLP_USERDATA, 0);
    DestroyWindow(ventana_);
  }
  // Deleted only after the window and its buttons, which use the font until then, are destroyed.
  if (letra_ != nullptr) DeleteObject(letra_);
}

int FrmTolvaneWin32::Mostrar() {
  if (ventana_ == nullptr) return 1;
  ShowWindow(ventana_, SW_SHOWNORMAL);
  UpdateWindow(ventana_);
  MSG mensaje{};
  BOOL hay = FALSE;
  // GetMessageW returns 0 on WM_QUIT and -1 on failure, so only positive values keep the loop
  // going.
  while ((hay = GetMessageW(&mensaje, nullptr, 0, 0)) > 0) {
    // Tab and Enter move between and press the buttons.
    if (IsDialogMessageW(ventana_, &mensaje)) continue;
    TranslateMessage(&mensaje);
    DispatchMessageW(&mensaje);
  }
  // After WM_QUIT, wParam holds PostQuitMessage's code, 0 here, so a normal close returns 0 and a
  // failed GetMessageW returns 1.
  return hay < 0 ? 1 : static_cast<int>(mensaje.wParam);
}

LRESULT CALLBACK FrmTolvaneWin32::Procedimiento(HWND ventana, UINT mensaje, WPARAM w, LPARAM l) {
  // Null once the destructor has cleared the user data.
  auto* forma = reinterpret_cast<FrmTolvaneWin32*>(GetWindowLongPtrW(ventana, GWLP_USERDATA));
  switch (mensaje) {
    case WM_COMMAND:
      // HIWORD carries the notification code and LOWORD the button id set in Boton.
      if (HIWORD(w) == BN_CLICKED && forma != nullptr) forma->Pulsado(LOWORD(w));
      return 0;
    case WM_DESTROY:
      // Closed by the operator: the program's message loop ends.
      if (forma != nullptr) {
        // Cleared so that the destructor does not destroy the window a second time.
        forma->ventana_ = nullptr;
        PostQuitMessage(0);
      }
      return 0;
    default:
      return DefWindowProcW(ventana, mensaje, w, l);
  }
}

void FrmTolvaneWin32::Pulsado(int boton) {
  // No captures, so it can be constexpr; Clic is given it with the operation's name and function.
  constexpr auto pitar = [] { MessageBeep(MB_OK); };
  if (boton == kCmdEnviar) {
    Clic("enviar", &tolvane::Enviar, pitar);
  } else if (boton == kCmdRecibir) {
    Clic("recibir", &tolvane::Recibir, pitar);
  }
}

}  // namespace tolvane
