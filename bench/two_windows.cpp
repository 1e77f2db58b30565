// The yardstick for tarvelo's start-up: a bare Qt Widgets program with two windows of the same sizes,
// places and titles, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget panel, picture;
  panel.setWindowTitle("Control panel");
  panel.move(81, 101);
  panel.setFixedSize(287, 199);
  picture.setWindowTitle("Tarvelo");
  picture.move(370, 100);
  picture.setFixedSize(500, 500);
  picture.show();
  panel.show();
  return QApplication::exec();
}
