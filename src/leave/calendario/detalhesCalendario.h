#pragma once
// What the calendar's "Eventos da Data" and detail windows share (their rows
// are read by udmCalendarioDetalhes): the responsible user's and the probation
// period's texts, the photo, the title, the "&Fechar" button, and the modal
// run of a detail window from a cell.

#include "core/access/sessao.h"
#include "core/data/field.h"
#include "core/ui/comando.h"
#include "core/ui/messages.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <utility>
#include <memory>

class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace talvane::data {
class ClientDataSet;
}

namespace talvane::leave::detalhe {

// The responsible user of an occurrence: the person's nickname, else the first word of the user's name.
QString responsavel(const QString& apelido, const QString& nomeUsuario);
// "1º Período" or "2º Período" of a probation.
QString periodoExperiencia(int temAcima, int temAbaixo);
// The person's photo, hidden without one.
QLabel* foto(QWidget* pai, const QByteArray& bytes);
// The window's title: large, bold, centred.
QLabel* titulo(QWidget* pai, const QString& texto, const QString& nome);
QString simNao(bool v);
// "&Fechar", closing the dialog.
QPushButton* fechar(QDialog* d);

// Runs a detail window modally (hourglass while it is created); an error is
// shown in an "Aviso" box and the window is not shown.
template <class Cria>
void abreDetalhe(Cria&& cria) {
    std::unique_ptr<QDialog> janela;
    if (!ui::executa([&] { janela.reset(cria()); }, ui::Ampulheta::Sim) || !janela) return;
    ui::execModal(janela.get());
}

} // namespace talvane::leave::detalhe
