/*
 * Holds the list behind the CV request screen: the people read from the central database, their
 * web users, and a dataset with one row per person and a selection mark. le() loads the people and
 * the web users, preenche() turns them into rows, and atualizaFiguras() then adds the request
 * figures for the chosen display; they have to run in that order. The marking methods work on the
 * dataset alone and respect its filter.
 */
#include "recruitment/solicitacaocurriculo/udmColaboradoresAtualizaoPreenchimentoCV.h"

#include "core/data/clientdataset.h"
#include "core/data/field.h"
#include "recruitment/pecas.h"
#include "recruitment/webdb.h"

#include <QSet>

namespace talvane {

using data::ClientDataSet;
using data::FieldType;
using recruitment::PessoaSolicitacao;
using recruitment::UsuarioWebCpf;
using recruitment::s;

TdmColaboradoresAtualizaoPreenchimentoCV::TdmColaboradoresAtualizaoPreenchimentoCV(Sessao& sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmColaboradoresAtualizaoPreenchimentoCV"));
    // The list's columns in order: name, type, size (0: the type's own).
    static const struct {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } kColunas[] = {
        {"icalcSelecionado", FieldType::Boolean, 0}, {"Col", FieldType::Boolean, 0},
        {"calcTemCV", FieldType::Boolean, 0},        {"Nome", FieldType::String, 250},
        {"calcUltimoEnvio", FieldType::DateTime, 0}, {"calcQtdEnvio", FieldType::Integer, 0},
        {"ColaboradorID", FieldType::Integer, 0},    {"calcCPF", FieldType::String, 20},
        {"calcidUsuario", FieldType::Integer, 0},
    };
    cdsC = new ClientDataSet(this, s("cdsC"));
    for (const auto& c : kColunas) {
        data::Field* f = cdsC->addField(s(c.nome), c.tipo, c.tamanho);
        if (c.tipo == FieldType::DateTime) f->displayFormat = s("dd/mm/yyyy hh:nn");
    }
    cdsC->createDataSet();
}

TdmColaboradoresAtualizaoPreenchimentoCV::~TdmColaboradoresAtualizaoPreenchimentoCV() = default;

// Goes from the person's id to their position, then from their CPF to the web user. Null means an
// unknown id or a person without a web user. The pointer refers into web_, so it must not be kept
// across le() or limpa().
const UsuarioWebCpf* TdmColaboradoresAtualizaoPreenchimentoCV::webDe(int ColaboradorID) const {
    const auto i = indicePessoa_.constFind(ColaboradorID);
    if (i == indicePessoa_.constEnd()) return nullptr;
    const auto w = web_.constFind(recruitment::cpfParaConsulta(pessoas_[*i].CPF));
    return w == web_.constEnd() ? nullptr : &*w;
}

// Expects an id from the loaded list; unlike webDe, it has no result for an unknown one. The
// reference lasts until the list is loaded again or cleared.
const PessoaSolicitacao& TdmColaboradoresAtualizaoPreenchimentoCV::pessoa(int ColaboradorID) const {
    return pessoas_[indicePessoa_.value(ColaboradorID)];
}

void TdmColaboradoresAtualizaoPreenchimentoCV::limpa() {
    pessoas_.clear();
    indicePessoa_.clear();
    web_.clear();
}

void TdmColaboradoresAtualizaoPreenchimentoCV::le() {
    limpa();
    auto pessoas = recruitment::lePessoasSolicitacao(sessao_, sessao_.EmpresaID);
    QStringList cpfs;
    for (const PessoaSolicitacao& p : pessoas) cpfs << p.CPF;
    recruitment::BancoWeb banco(sessao_);
    web_ = recruitment::usuariosWebPorCpf(banco, cpfs);
    // The people are stored only after the web read has returned. If that read throws, the lists
    // stay empty as limpa() left them, instead of showing everyone as having no web CV.
    pessoas_ = std::move(pessoas);
    for (int i = 0; i < pessoas_.size(); ++i) indicePessoa_.insert(pessoas_[i].ColaboradorID, i);
}

// The filter is switched off here and not switched on again, so the caller has to set it
// afterwards. The two request figures are left unset until atualizaFiguras() runs.
void TdmColaboradoresAtualizaoPreenchimentoCV::preenche() {
    cdsC->disableControls();
    cdsC->setFiltered(false);
    cdsC->createDataSet();
    for (const PessoaSolicitacao& p : pessoas_) {
        const UsuarioWebCpf* w = webDe(p.ColaboradorID);
        cdsC->append();
        cdsC->fieldByName(s("icalcSelecionado")).setValue(false);
        cdsC->fieldByName(s("Col")).setValue(p.Colaborador);
        cdsC->fieldByName(s("calcTemCV")).setValue(w != nullptr);
        cdsC->fieldByName(s("Nome")).setValue(p.Nome);
        cdsC->fieldByName(s("ColaboradorID")).setValue(p.ColaboradorID);
        cdsC->fieldByName(s("calcCPF")).setValue(p.CPF);
        cdsC->fieldByName(s("calcidUsuario")).setValue(w ? QVariant(w->idUsuario) : QVariant());
        cdsC->post();
    }
    cdsC->mergeChangeLog();
    cdsC->enableControls();
}

// Visits only the rows the filter lets through, so it has to run again when the choice changes. It
// leaves the cursor at the end of the list.
void TdmColaboradoresAtualizaoPreenchimentoCV::atualizaFiguras(int escolhaT) {
    for (cdsC->first(); !cdsC->eof(); cdsC->next()) {
        const int id = cdsC->fieldByName(s("ColaboradorID")).asInteger();
        const auto i = indicePessoa_.constFind(id);
        if (i == indicePessoa_.constEnd()) continue;
        const auto f = recruitment::figurasEnvio(escolhaT, pessoas_[*i], webDe(id));
        cdsC->edit();
        cdsC->fieldByName(s("calcUltimoEnvio")).setValue(f.ultimoEnvio);
        cdsC->fieldByName(s("calcQtdEnvio")).setValue(f.qtdEnvio);
        cdsC->post();
    }
    cdsC->mergeChangeLog();
}

void TdmColaboradoresAtualizaoPreenchimentoCV::alterna() {
    if (!cdsC->active() || cdsC->isEmpty()) return;
    data::Field& f = cdsC->fieldByName(s("icalcSelecionado"));
    cdsC->edit();
    f.setValue(!f.asBoolean());
    cdsC->post();
    cdsC->mergeChangeLog();
}

// Reads through the filter: with three people marked and one of them hidden, two ids are returned.
// The current row is restored afterwards.
QList<int> TdmColaboradoresAtualizaoPreenchimentoCV::selecionados() {
    if (!cdsC->active()) return {};
    const int atual = cdsC->recNo();
    QList<int> out;
    cdsC->disableControls();
    for (cdsC->first(); !cdsC->eof(); cdsC->next())
        if (cdsC->fieldByName(s("icalcSelecionado")).asBoolean())
            out << cdsC->fieldByName(s("ColaboradorID")).asInteger();
    if (atual > 0) cdsC->setRecNo(atual);
    cdsC->enableControls();
    return out;
}

void TdmColaboradoresAtualizaoPreenchimentoCV::marcaVisiveis(bool marca) {
    if (!cdsC->active() || cdsC->isEmpty()) return;
    // The rows shown are marked; the filter is lifted while they are, so a
    // mark never moves the list.
    QSet<int> visiveis;
    // The person's id is remembered rather than the row number, because row numbers shift when the
    // filter is lifted and put back.
    const QVariant atual = cdsC->fieldByName(s("ColaboradorID")).value();
    cdsC->disableControls();
    for (cdsC->first(); !cdsC->eof(); cdsC->next()) visiveis.insert(cdsC->fieldByName(s("ColaboradorID")).asInteger());
    cdsC->setFiltered(false);
    for (cdsC->first(); !cdsC->eof(); cdsC->next()) {
        if (!visiveis.contains(cdsC->fieldByName(s("ColaboradorID")).asInteger())) continue;
        // Rows that already have the wanted mark are skipped, which saves an edit and a post for
        // each.
        if (cdsC->fieldByName(s("icalcSelecionado")).asBoolean() == marca) continue;
        cdsC->edit();
        cdsC->fieldByName(s("icalcSelecionado")).setValue(marca);
        cdsC->post();
    }
    cdsC->mergeChangeLog();
    cdsC->setFiltered(true);
    cdsC->locate(s("ColaboradorID"), atual);
    cdsC->enableControls();
}

} // namespace talvane
