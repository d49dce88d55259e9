// The forms the rule allows.
void TfrmExemplo::pilha() {
    TfrmTipoDemissao f(sessao_, this, dts);
    if (ui::execModal(&f) == QDialog::Accepted) usa(f.tipo());
}
void TfrmExemplo::unico() {
    auto f = std::make_unique<TfrmCHAAddCliente>(sessao_, this, id);
    ui::execModal(f.get());
    ui::execModal(std::make_unique<TfrmSelectFilial>(sessao_, this, cds, lbl).get());
}
void TfrmExemplo::guardado() {
    QPointer<TfrmFeriasGozar> frm = new TfrmFeriasGozar(sessao_, this);
    ui::execModal(frm.data());
    delete frm.data();
}
void TfrmExemplo::livre() {
    visor_ = ui::abreJanela(new TfrmVisualizarArquivoPDF(sessao_, this, caminho, false));
    auto* r = new TfrmHistoricoAprResumoDetalhado(sessao_, this, dts);
    r->carrega();
    ui::abreJanela(r);
}
void TfrmExemplo::embutido() {
    visualizador_ = new TfrmVisualizarArquivoPDF(sessao_, painel, cv, false);
    visualizador_->setWindowFlags(Qt::Widget);
    visualizador_->show();
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(this, &QDialog::finished, this, [this] { atualiza(); });
}
void TfrmExemplo::atribuido() {
    std::unique_ptr<TfrmCHAAdd> frm;
    {
        ui::WaitCursor espera;
        frm.reset(new TfrmCHAAdd(sessao_, this, false, funcao, edicao_));
    }
    ui::execModal(frm.get());
    QPointer<TfrmFeriado> f;
    f = new TfrmFeriado(sessao_, this);
    ui::execModal(f);
    delete f.data();
}
void TfrmExemplo::atributoLido() {
    const bool apagava = janela->testAttribute(Qt::WidgetAttribute::WA_DeleteOnClose);
    janela->setAttribute(Qt::WidgetAttribute::WA_DeleteOnClose, false);
    delete this->janela;
    usa(apagava);
}

// A dialog's end signal taken by address, and a member pointer to a getter.
void ligaFim(QDialog* d, QObject* alvo) {
    QObject::connect(d, &QDialog::accepted, alvo, [] {});
    auto resultado = &QDialog::result;
    (void)resultado;
}
