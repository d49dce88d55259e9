#pragma once
// Whether a dataset holds what was typed and is not in the database yet: a
// new record, a record whose fields were changed (an edit begun and left
// untouched is not), or rows posted and not applied. A dataset kept only in
// memory holds none: its changes never reach a table.

namespace talvane::data {

class ClientDataSet;

bool temAlteracoesNaoGravadas(const ClientDataSet& conjunto);

} // namespace talvane::data
