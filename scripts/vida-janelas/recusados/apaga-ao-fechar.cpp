// A modal window that frees itself when closed: its opener frees it again.
TfrmExemplo::TfrmExemplo(Sessao& sessao, QWidget* dono) : ui::TfrmBase(sessao, dono) { setAttribute(Qt::WA_DeleteOnClose); }
