void TfrmExemplo::monta() { connect(this, &QDialog::finished, this, &QObject::deleteLater); }
