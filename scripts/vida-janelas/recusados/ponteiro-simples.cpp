void TfrmExemplo::adicionar() {
    auto* f = new TfrmCHAAddCliente(sessao_, this, id);
    ui::execModal(f);
    atualiza();
}
