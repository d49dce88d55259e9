/*
 * Keeps a line edit within a length by remembering the last text that fitted and, when the user's
 * edit exceeds it, restoring that text and showing a refusal.
 */
#include "core/ui/textolimitado.h"

#include "core/data/textocoluna.h"
#include "core/ui/nomecampo.h"
#include "core/ui/recusas.h"

#include <QLineEdit>

#include <algorithm>

namespace talvane::ui {

namespace {

class LimiteDeTexto : public QObject {
public:
    LimiteDeTexto(QLineEdit* e, int maximo) : QObject(e), edit_(e), maximo_(maximo), aceito_(e->text()) {
        // Also follows text set by code, which emits no textEdited and so is never refused here.
        connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (t.size() <= maximo_) aceito_ = t;
        });
        connect(e, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t.size() <= maximo_) return;
            // Puts the cursor back where the insertion began: with limit 5, "xyz" pasted at 2 in
            // "abcd" leaves the cursor at 5, and 5 - (7 - 4) = 2.
            const int pos = std::min(int(aceito_.size()),
                                     std::max(0, edit_->cursorPosition() - int(t.size() - aceito_.size())));
            edit_->setText(aceito_);
            edit_->setCursorPosition(pos);
            mostraRecusa(edit_, data::textoMaiorQueCampo(nome(), t.size(), maximo_) +
                                    QStringLiteral("; o campo ficou como estava."));
        });
    }

private:
    // The field's label; the edit of an editable combo box is named by the
    // box's label.
    QString nome() const {
        QString n = nomeDoCampo(edit_);
        if (n.isEmpty() && edit_->parentWidget()) n = nomeDoCampo(edit_->parentWidget());
        if (n.isEmpty()) n = edit_->placeholderText();
        return n;
    }

    QLineEdit* edit_;
    int maximo_;
    QString aceito_; // the last text within the limit
};

} // namespace

// The edit owns the object as its parent and deletes it.
void limitaTexto(QLineEdit* campo, int maximo) { new LimiteDeTexto(campo, maximo); }

} // namespace talvane::ui
