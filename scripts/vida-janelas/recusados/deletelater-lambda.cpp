void TfrmExemplo::monta() {
    connect(this, &QDialog::accepted, this, [this] { deleteLater(); });
}
