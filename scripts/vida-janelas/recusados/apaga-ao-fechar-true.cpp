void abre(QWidget* w) { w->setAttribute(Qt::WA_DeleteOnClose, true); }
