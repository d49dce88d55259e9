/*
 * Turns the numbers of a behavioural analysis into short Portuguese readings. The text functions
 * depend only on their arguments, so reports can call them directly. instalaLeituras adds
 * calculated fields to a dataset and links a handler that calls the same functions for each row,
 * which keeps screen and report wording equal. A factor that cannot be read costs the row only its
 * reference type.
 */
#include "profiles/analise/LeiturasAnalise.h"

#include "core/data/clientdataset.h"
#include "core/utils/utils_date.h"

#include <QDebug>

#include <cstdlib>

namespace talvane::profiles {

using data::ClientDataSet;
using data::FieldType;

namespace {

// Band text of a positive difference (1..a, a+1..b, b+1..1000) or empty.
QString faixa(qint64 d, qint64 a, qint64 b, const char* t1, const char* t2, const char* t3) {
    // Callers pass the size of the difference, negating it for the low side. With a = 5 and b =
    // 10, a difference of 7 gives t2 and 1001 gives an empty text.
    if (d >= 1 && d <= a) return QString::fromUtf8(t1);
    if (d > a && d <= b) return QString::fromUtf8(t2);
    if (d > b && d <= 1000) return QString::fromUtf8(t3);
    return QString();
}

// A field that the dataset lacks reads as 0, so the readings can be computed without it.
int inteiro(const ClientDataSet& ds, const QString& campo) {
    const data::Field* f = ds.findField(campo);
    return f ? f->asInteger() : 0;
}

} // namespace

// " -17 " gives -17, while "3.5" and blank text fail. On failure *valor keeps what it had, and a
// null pointer is accepted when only the check is wanted.
bool fatorDeTexto(const QVariant& texto, int* valor) {
    if (texto.isNull()) return false;
    bool ok = false;
    const int v = texto.toString().trimmed().toInt(&ok, 10);
    if (ok && valor) *valor = v;
    return ok;
}

QString TextoMapeadoEm(const QDateTime& RealizadoEm) {
    if (!RealizadoEm.isValid()) return QString();
    return QStringLiteral("Mapeado em ") + DataPorExtenso(RealizadoEm.date());
}

QString TextoEnergia(int ECP, int ENS) {
    // Widened to 64 bits so that two large int values cannot overflow. For example, 50 + 40 = 90
    // reads "Alto".
    const qint64 s = qint64(ECP) + ENS;
    if (s < 0 || s > 184) return QString();
    if (s <= 46) return QStringLiteral("Baixo");
    if (s <= 86) return QStringLiteral("Médio");
    if (s <= 106) return QStringLiteral("Alto");
    return QStringLiteral("Muito Alto");
}

QString TextoMoral(int ECP, int ENS, VarianteLeitura variante) {
    // The low side has narrower bands than the high side: a difference of 5 is still in the first
    // band, while -5 is already in the second. The subtraction is done in 64 bits to avoid
    // overflow.
    const qint64 d = qint64(ECP) - ENS;
    if (d > 0)
        return QStringLiteral("Alto ") +
               faixa(d, 5, 10, "( Normal Motivado )", "( Momento Grande Aprendizado )", "( Dificuldade de Priorizar )");
    if (d == 0) return QStringLiteral("Equilibrado");
    const QString prefixo = variante == VarianteLeitura::Colaborador ? QStringLiteral(" Baixo ") : QStringLiteral("Baixo ");
    return prefixo + faixa(-d, 4, 9, " ( Reversível mais fácil )", " ( Alerta de risco desmotivar-se )",
                           " ( Tendência a somatizar )");
}

QString TextoAproveitamento(int EDMAX, int EDMIN) {
    // EDMIN counts by its size, whatever its sign. EDMAX 12 and EDMIN -20 give 12 - 20 = -8, which
    // is "Sub-Aproveitado" in the middle band. Widening first also makes the absolute value of the
    // smallest int representable.
    const qint64 p = qint64(EDMAX) - std::llabs(qint64(EDMIN));
    if (p > 0)
        return QStringLiteral("Sobrecarregado ") +
               faixa(p, 5, 10, " ( Normal )", " ( Atenção )", " ( Risco de Somatização )");
    if (p == 0) return QStringLiteral("Equilibrado");
    return QStringLiteral("Sub-Aproveitado ") +
           faixa(-p, 4, 9, "( Mais fácil reverter )", "( Risco de Desmotivação )", "( Insatisfação/Desmotivação )");
}

QString TextoDecisao(int ED, VarianteLeitura variante) {
    QString t;
    // Zero returns from inside the chain, before the prefix is added, so the employee record shows
    // an empty text and not a lone "@ ".
    if (ED >= 21) t = QStringLiteral("Muito Objetivo");
    else if (ED >= 1) t = QStringLiteral("Objetivo");
    else if (ED == 0) return QString();
    else if (ED >= -20) t = QStringLiteral("Subjetivo");
    else t = QStringLiteral("Muito Subjetivo");
    return variante == VarianteLeitura::Colaborador ? QStringLiteral("@ ") + t : t;
}

void instalaLeituras(ClientDataSet& ds, VarianteLeitura variante, TipoReferencia tipo) {
    const bool registro = variante == VarianteLeitura::Colaborador;
    // Adds a field only when the dataset does not have it yet, so fields defined beforehand are
    // kept.
    auto campo = [&ds](const char* nome, int tamanho) {
        const QString n = QString::fromLatin1(nome);
        if (!ds.findField(n)) ds.addCalculatedField(n, FieldType::String, tamanho);
    };
    if (registro) {
        campo("calcMapeadoEm", 80);
        campo("calcTCReferencia", 100);
    }
    campo("calcEnergia", 120);
    campo("calcMoral", 120);
    campo("calcAproveitamento", 120);
    campo("calcDecisao", 120);

    // The handler outlives this call, so it holds copies of the variant and flag and takes over
    // the type function. It gets the dataset as its argument and does not use the local reference.
    ds.onCalcFields.liga(&ds, [registro, variante, tipo = std::move(tipo)](ClientDataSet& d) {
        if (registro) {
            const data::Field* quando = d.findField(QStringLiteral("RealizadoEm"));
            d.fieldByName(QStringLiteral("calcMapeadoEm"))
                .setValue(TextoMapeadoEm(quando ? quando->asDateTime() : QDateTime()));
            QString referencia;
            int f[4] = {0, 0, 0, 0};
            const char* nomes[4] = {"A", "C", "E", "R"};
            bool ok = true;
            // Stops at the first factor that is missing or not a whole number; the type is
            // computed only from four good values.
            for (int i = 0; i < 4 && ok; ++i) {
                const data::Field* fator = d.findField(QString::fromLatin1(nomes[i]));
                ok = fator && fatorDeTexto(fator->value(), &f[i]);
            }
            if (!ok) {
                const data::Field* chave = d.findField(QStringLiteral("HistoricoAPRID"));
                qWarning().noquote() << QStringLiteral("Análise %1: fator A, C, E ou R não é um número inteiro; "
                                                       "tipo de referência não calculado.")
                                            .arg(chave ? chave->asString() : QString());
            } else if (tipo) {
                // An exception from the type function is logged here and goes no further, so the
                // readings below are still set for this row.
                try {
                    referencia = tipo(f[0], f[1], f[2], f[3]);
                } catch (const std::exception& e) {
                    qWarning().noquote() << QStringLiteral("Tipo de referência não lido:") << e.what();
                }
            }
            // Written in every case, so a row whose type could not be found gets an empty text.
            d.fieldByName(QStringLiteral("calcTCReferencia")).setValue(referencia);
        }
        const int ecp = inteiro(d, QStringLiteral("ECP"));
        const int ens = inteiro(d, QStringLiteral("ENS"));
        d.fieldByName(QStringLiteral("calcEnergia")).setValue(TextoEnergia(ecp, ens));
        d.fieldByName(QStringLiteral("calcMoral")).setValue(TextoMoral(ecp, ens, variante));
        d.fieldByName(QStringLiteral("calcAproveitamento"))
            .setValue(TextoAproveitamento(inteiro(d, QStringLiteral("EDMAX")), inteiro(d, QStringLiteral("EDMIN"))));
        d.fieldByName(QStringLiteral("calcDecisao")).setValue(TextoDecisao(inteiro(d, QStringLiteral("ED")), variante));
    });
}

} // namespace talvane::profiles
