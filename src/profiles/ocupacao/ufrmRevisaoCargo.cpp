#include "profiles/ocupacao/ufrmRevisaoCargo.h"

#include "core/access/sessaobanco.h"

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/field.h"
#include "core/data/relogio.h"
#include "core/ui/dbgrid.h"
#include "core/ui/formkit.h"
#include "core/ui/messages.h"
#include "core/ui/seletordata.h"
#include "profiles/ocupacao/ocupacao.h"
#include "profiles/ocupacao/udmOcupacao.h"
#include "core/ui/textolimitado.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace talvane {

using namespace talvane::data;

TfrmRevisaoCargo::TfrmRevisaoCargo(Sessao& sessao, QWidget* owner, profiles::TdmOcupacao& dados)
    : ui::TfrmBase(sessao, owner), dados_(dados) {
    setObjectName(QStringLiteral("frmRevisaoCargo"));
    setWindowTitle(QStringLiteral("Atualização da revisão do cargo."));

    const QString anterior = dados.cdsTitulo->fieldByName(QStringLiteral("Revisao")).asString();
    auto* l = new QVBoxLayout(this);
    auto* fl = new QFormLayout;
    lblRevisaoAnterior = ui::rotulo(this, anterior.isEmpty() ? QStringLiteral("Nenhuma") : anterior,
                                    QStringLiteral("lblRevisaoAnterior"));
    fl->addRow(QStringLiteral("Revisão Anterior:"), lblRevisaoAnterior);
    edtNovaRevisao = new QLineEdit(anterior.isEmpty() ? QStringLiteral("01") : QString(), this);
    edtNovaRevisao->setObjectName(QStringLiteral("edtNovaRevisao"));
    ui::limitaTexto(edtNovaRevisao, 10);
    fl->addRow(QStringLiteral("Nova Revisão:"), edtNovaRevisao);
    edtData = new ui::SeletorDataHora(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    ui::executa([&] { edtData->setDateTime(dataHoraServidor(sessao)); });
    fl->addRow(QStringLiteral("Data da aplicação:"), edtData);
    l->addLayout(fl);
    btnConfirmar = ui::botao(this, QStringLiteral("&Confirmar"), QStringLiteral("btnConfirmar"));
    btnFechar = ui::botao(this, QStringLiteral("&Fechar"), QStringLiteral("btnFechar"));
    l->addLayout(ui::linhaBotoes({btnConfirmar, btnFechar}));
    edtNovaRevisao->setFocus();

    ui::aoClicar(btnConfirmar, access::Tag::Salva, [this] {
        if (ui::executa([this] { return dados_.aplicaRevisao(edtNovaRevisao->text().trimmed(), edtData->dateTime()); },
                        ui::Ampulheta::Sim))
            accept();
    });
    ui::fechaAoClicar(btnFechar, this);
}

} // namespace talvane
