#pragma once
// Writes that stand or fall together: datasets applied inside one transaction
// with the other statements of the same save. When anything in it fails (a
// row the reconcile step left unwritten included), the transaction is rolled
// back and each dataset gets its rows and pending changes back as they stood
// before (ClientDataSet::restoreChanges): nothing shows as written that the
// rollback took away, and what was typed stays pending, except a change the
// user undid in the reconcile step, which stays undone. The datasets are in
// browse when the call begins; a null one is skipped.
//
//     data::gravaJuntos(conexao, {cdsPessoa, cdsDocumentos}, [&] {
//         cdsPessoa->applyUpdatesOrAbort(0);
//         ...   // stamps the documents with the person's new key
//         cdsDocumentos->applyUpdatesOrAbort(0);
//     });

#include <functional>
#include <initializer_list>

namespace talvane::data {

class ClientDataSet;
class SqlConnection;

void gravaJuntos(SqlConnection& conexao, std::initializer_list<ClientDataSet*> conjuntos,
                 const std::function<void()>& escrita);

} // namespace talvane::data
