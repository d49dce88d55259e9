#pragma once
// A record window of the sweeps' own tests: the signed-in company's name in a
// field bound to its row, and a "&Salvar" button that runs grava(). The faults
// the sweeps must find are planted by the windows derived from it, in their
// grava().

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/ui/dbcontrols.h"
#include "moduletest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

namespace talvane::test {

class JanelaNomeEmpresa : public QWidget {
public:
    // `consulta` reads EmpresaID and NomeFantasia with the company as :e.
    JanelaNomeEmpresa(
        const QString& nome, int empresa,
        const QString& consulta = QStringLiteral("SELECT EmpresaID, NomeFantasia FROM Empresa WHERE EmpresaID = :e")) {
        setObjectName(nome);
        ds_ = new data::ClientDataSet(this, QStringLiteral("cdsEmpresa"));
        ds_->setConnection(dm->sqlConnMSSQL);
        ds_->setCommandText(consulta);
        ds_->setParam(QStringLiteral("e"), empresa);
        ds_->setUpdateTable(QStringLiteral("Empresa"));
        ds_->setKeyFields(QStringLiteral("EmpresaID"));
        ds_->open();
        auto* campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("edtNome"));
        ui::bindLineEdit(campo, new data::DataSource(ds_, this), QStringLiteral("NomeFantasia"));
        auto* salvar = new QPushButton(QStringLiteral("&Salvar"), this);
        salvar->setObjectName(QStringLiteral("btnSalvar"));
        QObject::connect(salvar, &QPushButton::clicked, this, [this] { grava(); });
        auto* l = new QVBoxLayout(this);
        l->addWidget(campo);
        l->addWidget(salvar);
    }

protected:
    virtual void grava() = 0;
    data::ClientDataSet* ds_;
};

} // namespace talvane::test
