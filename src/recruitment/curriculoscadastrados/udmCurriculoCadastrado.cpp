/*
 * Holds the read-only datasets behind the CV window and works out, for each CV, which sections are
 * filled in and whether it was imported. Order matters: the sections and the imported people are
 * opened first, conjuntos turns them into sets of web user ids, and then cdsCV is opened, whose
 * calculated fields look its ids up in those sets. Opened earlier, the CVs would be marked from
 * old or empty sets.
 */
#include "recruitment/curriculoscadastrados/udmCurriculoCadastrado.h"

#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/field.h"
#include "recruitment/consultasCandidatos.h"
#include "recruitment/curriculoscadastrados/curriculocadastrado.h"
#include "recruitment/dadosSessao.h"
#include "recruitment/pecas.h"
#include "recruitment/webdb.h"

#include <stdexcept>

namespace talvane::recruitment {

using data::ClientDataSet;
using data::FieldType;

namespace {

// The sections of a CV: dataset, web table, its key.
struct Secao {
    const char* nome;
    const char* tabela;
    const char* chave;
};
// The constructor pairs these rows by index with its own array of dataset members, so both must
// keep the same order and length.
constexpr Secao kSecoes[] = {
    {"OP", "objetivoprofissional", "idObjetivoProfissional"},
    {"TP", "trajetoriaprofissional", "idTrajetoria"},
    {"CP", "conhecimentoprofissional", "idConhecimento"},
    {"TR", "treinamentorealizado", "idTreinamento"},
    {"FA", "formacaoacademica", "idFormacao"},
};

// Closed first, so that opening runs the query again instead of keeping the rows already held.
void reabre(ClientDataSet* ds) {
    ds->close();
    ds->open();
}

} // namespace

// So 1 gives true, while 0, 2 and null give false.
bool TdmCurriculoCadastrado::marcado(const QVariant& v) { return !v.isNull() && v.toInt() == 1; }

TdmCurriculoCadastrado::TdmCurriculoCadastrado(Sessao& sessao, QObject* parent) : QObject(parent), sessao_(sessao) {
    setObjectName(s("dmCurriculoCadastrado"));
    cdsCV = new ClientDataSet(this, s("cdsCV"));
    cdsCV->setConnection(sessao_.web);
    cdsCV->setCommandText(sqlCurriculosCadastrados());
    cdsCV->setReadOnly(true);
    for (const char* c : {"calcUsado", "calcValidado", "calcOP", "calcTP", "calcCP", "calcTR", "calcFA"})
        cdsCV->addCalculatedField(s(c), FieldType::Boolean);
    cdsCV->onCalcFields.liga(this, [this](ClientDataSet& ds) { calcula(ds); });

    // Addresses of the members, so that the loop can create each dataset and store it in its own
    // field.
    ClientDataSet** secoes[] = {&cdsOP, &cdsTP, &cdsCP, &cdsTR, &cdsFA};
    for (size_t i = 0; i < std::size(kSecoes); ++i) {
        auto* ds = new ClientDataSet(this, s("cds") + s(kSecoes[i].nome));
        ds->setConnection(sessao_.web);
        ds->setCommandText(sqlSecaoCurriculo(s(kSecoes[i].tabela), s(kSecoes[i].chave)));
        ds->setReadOnly(true);
        *secoes[i] = ds;
    }
    cdsCol = conjuntoCentral(sessao_, this, s("cdsCol"), consultas::pessoasComUsuarioWeb());
    cdsCol->setReadOnly(true);
    cdsCPF = conjuntoCentral(sessao_, this, s("cdsCPF"), consultas::cpfsDaEmpresa());
    cdsCPF->setReadOnly(true);
    // Each of the eight queries is limited by the same :EmpresaID, bound here once; reopening a
    // dataset uses it again.
    for (ClientDataSet* ds : {cdsCV, cdsOP, cdsTP, cdsCP, cdsTR, cdsFA, cdsCol, cdsCPF})
        ds->setParam(s("EmpresaID"), sessao_.EmpresaID);
}

TdmCurriculoCadastrado::~TdmCurriculoCadastrado() = default;

// Opens the given datasets inside one BancoWeb call. Without a web connection in the session it
// throws before the pointer is dereferenced.
void TdmCurriculoCadastrado::abreWeb(std::initializer_list<ClientDataSet*> lista) {
    if (!sessao_.web) throw std::runtime_error(kSemWeb);
    BancoWeb(*sessao_.web).executa([&lista](data::SqlConnection&) {
        for (ClientDataSet* ds : lista) reabre(ds);
    });
}

void TdmCurriculoCadastrado::abreTudo() {
    fechaWeb();
    reabre(cdsCPF);
    reabre(cdsCol);
    abreWeb({cdsOP, cdsTP, cdsCP, cdsTR, cdsFA});
    conjuntos();
    abreWeb({cdsCV});
}

// The section datasets stay open with the rows abreTudo read, so conjuntos rebuilds their sets
// unchanged; a section filled in since then does not show until abreTudo runs again.
void TdmCurriculoCadastrado::atualiza() {
    reabre(cdsCPF);
    reabre(cdsCol);
    conjuntos();
    abreWeb({cdsCV});
}

void TdmCurriculoCadastrado::abreCpfs() { reabre(cdsCPF); }

void TdmCurriculoCadastrado::fechaWeb() {
    if (sessao_.web) sessao_.web->forceClose();
}

// Rows are read by position, which leaves the current record where it is. A dataset that is not
// open gives an empty set, and a user with three job rows counts once.
void TdmCurriculoCadastrado::conjuntos() {
    const auto ids = [](ClientDataSet* ds) {
        QSet<int> out;
        if (!ds->active()) return out;
        const int f = ds->fieldByName(s("idUsuario")).index();
        for (int i = 0; i < ds->recordCount(); ++i) out.insert(ds->valueAt(i, f).toInt());
        return out;
    };
    importados_ = ids(cdsCol);
    op_ = ids(cdsOP);
    tp_ = ids(cdsTP);
    cp_ = ids(cdsCP);
    tr_ = ids(cdsTR);
    fa_ = ids(cdsFA);
}

// Works from the sets in memory and runs no query, as it is called for the rows of cdsCV. A CV of
// user 7 gets calcTP true when tp_ holds 7.
void TdmCurriculoCadastrado::calcula(ClientDataSet& ds) {
    const int id = ds.fieldByName(s("idUsuario")).asInteger();
    ds.fieldByName(s("calcUsado")).setValue(importados_.contains(id));
    ds.fieldByName(s("calcValidado")).setValue(TdmCurriculoCadastrado::marcado(ds.fieldValue(s("validado"))));
    ds.fieldByName(s("calcOP")).setValue(op_.contains(id));
    ds.fieldByName(s("calcTP")).setValue(tp_.contains(id));
    ds.fieldByName(s("calcCP")).setValue(cp_.contains(id));
    ds.fieldByName(s("calcTR")).setValue(tr_.contains(id));
    ds.fieldByName(s("calcFA")).setValue(fa_.contains(id));
}

// False also when cdsCPF is closed, so a caller that needs a real answer must open it first, as
// the import does with abreCpfs.
bool TdmCurriculoCadastrado::cpfVinculado(const QString& cpf) const {
    if (!cdsCPF->active()) return false;
    const int f = cdsCPF->fieldByName(s("CPF")).index();
    for (int i = 0; i < cdsCPF->recordCount(); ++i)
        if (mesmoCpf(cpf, cdsCPF->valueAt(i, f).toString())) return true;
    return false;
}

bool TdmCurriculoCadastrado::solicitaAtualizacao(int idUsuario) {
    if (!sessao_.web) throw std::runtime_error(kSemWeb);
    BancoWeb banco(*sessao_.web);
    // Another user may have asked since the list was read: the statement
    // writes only while no request is pending.
    return solicitaAtualizacaoCurriculo(banco, idUsuario, sessao_.EmpresaID);
}

} // namespace talvane::recruitment
