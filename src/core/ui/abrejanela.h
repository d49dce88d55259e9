#pragma once
// The life of a window, one rule for every window of the client:
//
// - A modal window (run with ui::execModal) belongs to the code that opens it:
//   a stack object, or a std::unique_ptr or QPointer around the run, freed by
//   that code once it has read what it needs. It never frees itself (no
//   Qt::WA_DeleteOnClose, no deleteLater when it finishes): the caller reads
//   its results after the run, and nothing frees it twice.
//
//       TfrmTipoDemissao f(sessao_, this, dts);
//       if (ui::execModal(&f) == QDialog::Accepted) ...
//
// - A window left open (shown, not run: a viewer beside the window that opened
//   it) frees itself when the user closes it. It is opened with
//   ui::abreJanela, which makes it do so and shows it; whoever keeps it holds
//   the QPointer abreJanela returns, which empties when the window is gone.
//
//       visor_ = ui::abreJanela(new TfrmVisualizarArquivoPDF(sessao_, this, caminho, false));
//
//   A window its opener hands over without waiting for it, which shows
//   itself later (the employee record asked for one person's occurrences), is
//   marked with ui::janelaLivre instead: it frees itself when closed, also
//   when its own later run ends, as QDialog::exec() frees such a window.
//
// scripts/verifica-vida-janelas (run by CI) refuses the other forms.

#include <QPointer>
#include <QWidget>

namespace talvane::ui {

// Shows `janela` as a window left open that frees itself when closed.
void mostraJanelaLivre(QWidget* janela);
// Makes `janela` free itself when closed, without showing it.
void marcaJanelaLivre(QWidget* janela);

template <class T>
QPointer<T> abreJanela(T* janela) {
    mostraJanelaLivre(janela);
    return QPointer<T>(janela);
}

template <class T>
QPointer<T> janelaLivre(T* janela) {
    marcaJanelaLivre(janela);
    return QPointer<T>(janela);
}

} // namespace talvane::ui
