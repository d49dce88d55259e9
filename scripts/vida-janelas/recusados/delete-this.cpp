// A window that frees itself when closed: its opener frees it again.
void TfrmExemplo::closeEvent(QCloseEvent* e) {
    ui::TfrmBase::closeEvent(e);
    delete this;
}
