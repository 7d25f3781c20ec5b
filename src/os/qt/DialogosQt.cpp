/*
 * Builds a QMessageBox from a style code and maps the clicked button back to the suite's answer
 * code. The code's low four bits pick the buttons, the next four the icon, and the next four the
 * default button. With cierre_ set, a timer ends the box, and the answer becomes
 * RespuestaSinOperador.
 */
#include "os/qt/DialogosQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

using Boton = QMessageBox::StandardButton;

// The buttons of each style code, in the order the platform shows them,
// with the answer code of each.
std::vector<std::pair<Boton, int>> Botones(int estilo) {
  // For example, style 36 (0x24): the low nibble 4 gives Yes and No, and 0x20 gives the question
  // icon. An unknown code falls back to a single OK.
  switch (estilo & 0x0F) {
    case 1:
      return {{QMessageBox::Ok, msgbox::kAceptar}, {QMessageBox::Cancel, msgbox::kCancelar}};
    case msgbox::kAbortarReintentarIgnorar:
      return {{QMessageBox::Abort, msgbox::kAbortar},
              {QMessageBox::Retry, msgbox::kReintentar},
              {QMessageBox::Ignore, msgbox::kIgnorar}};
    case 3:
      return {{QMessageBox::Yes, msgbox::kSi},
              {QMessageBox::No, msgbox::kNo},
              {QMessageBox::Cancel, msgbox::kCancelar}};
    case 4:
      return {{QMessageBox::Yes, msgbox::kSi}, {QMessageBox::No, msgbox::kNo}};
    case 5:
      return {{QMessageBox::Retry, msgbox::kReintentar}, {QMessageBox::Cancel, msgbox::kCancelar}};
    default:
      return {{QMessageBox::Ok, msgbox::kAceptar}};
  }
}

QMessageBox::Icon Icono(int estilo) {
  switch (estilo & 0xF0) {
    case msgbox::kIconoCritico:
      return QMessageBox::Critical;
    case 32:
      return QMessageBox::Question;
    case msgbox::kIconoExclamacion:
      return QMessageBox::Warning;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int DialogosQt::MostrarCaja(const std::string& texto, int estilo, const std::string& titulo) {
  QMessageBox caja(Icono(estilo), QString::fromStdString(titulo), QString::fromStdString(texto),
                   QMessageBox::NoButton, QApplication::activeWindow());
  const auto botones = Botones(estilo);
  for (const auto& [boton, respuesta] : botones) caja.addButton(boton);
  // 0, 256 and 512 make the first, second or third button the default one.
  const auto porDefecto = static_cast<std::size_t>((estilo & 0xF00) >> 8);
  // A default index beyond the buttons is ignored, as 512 is on a Yes/No box.
  if (porDefecto < botones.size()) caja.setDefaultButton(botones[porDefecto].first);
  bool cerradaSola = false;
  if (cierre_) {
    // The timer is tied to caja, so it cannot fire after the box is gone. The flag tells this
    // close apart from other ways the box can end without a button.
    QTimer::singleShot(*cierre_, &caja, [&] {
      cerradaSola = true;
      caja.done(QMessageBox::NoButton);
    });
  }
  const auto pulsado = static_cast<Boton>(caja.exec());
  if (cerradaSola) return RespuestaSinOperador(estilo);
  for (const auto& [boton, respuesta] : botones) {
    if (boton == pulsado) return respuesta;
  }
  // Closed without a button: the answer of the box's escape button.
  return botones.size() == 1 ? botones.front().second : msgbox::kCancelar;
}

}  // namespace tolvane
