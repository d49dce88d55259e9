#pragma once
// "Relações com o cadastro": the records that keep a family of the
// occupations window from being deleted. Takes the session first, is shown
// modally and freed by its caller.

#include "core/ui/ufrmBase.h"

#include <QVariantMap>

#include <functional>

class QLabel;
class QPushButton;

namespace talvane::data {
class ClientDataSet;
class DataSource;
}
namespace talvane::ui {
class DBGrid;
}

namespace talvane {

// "Relações com o cadastro": a caption and a read-only grid of the caller's
// query, one column per field (600 pixels wide alone, else 200 each).
class TFrmExibeRelacao : public ui::TfrmBase {
    Q_OBJECT
public:
    TFrmExibeRelacao(Sessao& sessao, QWidget* owner, const QString& rotulo, const QString& sql, const QVariantMap& params);

private:
    QLabel* lblRelacao;
    data::ClientDataSet* cdsRelacao;   // the module's (udmExibeRelacao)
    ui::DBGrid* dbgRelacao;
    QPushButton* btnFechar;
};

} // namespace talvane
