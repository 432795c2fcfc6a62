// The main window's design and controls: the window's properties, every
// control with its place, text and font, and the wiring of their events.
// The places are pixels of the design; with a larger font than the design
// was drawn for, the whole design is drawn as much larger as the text needs.
#include "anchors.h"
#include "filelistbox.h"
#include "focusring.h"
#include "ui/shell/menubar.h"
#include "winmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace norvale::ui {

namespace {

// The platform's small control font; where the platform has none, the
// control font scaled as small control text is to the regular one (11 to 13).
QFont smallSystemFont()
{
    const QFont regular = QApplication::font();
    QFont small = QApplication::font("QSmallFont");
    if (small.pointSizeF() <= 0 || small.pointSizeF() >= regular.pointSizeF())
        small.setPointSizeF(std::max(7.0, regular.pointSizeF() * 11.0 / 13.0));
    return small;
}

// Where the options group stands in the design.
constexpr QRect kGroupDesign(20, 212, 300, 164);
// Where "Go" stands in the design.
constexpr QRect kGoDesign(251, 410, 69, 20);

QCheckBox *makeCheckBox(QGroupBox *group, const char *name, const QString &text, QRect design)
{
    QCheckBox *box = new FocusCheckBox(text, group);
    box->setObjectName(QString::fromLatin1(name));
    // The design places the boxes in window coordinates; inside the group
    // they keep the same offsets from the group's corner, so they move with it.
    box->setGeometry(design.translated(-kGroupDesign.topLeft()));
    return box;
}

} // namespace

void WinMain::Layout()
{
    setObjectName(QStringLiteral("winMain"));
    setWindowTitle(QStringLiteral("Norvale"));
    setMenuBar(MenuBar1().createMenuBarWidget(this));
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    m_layout = new AnchorLayout(kContentSize, kMinimumContentSize, content);
    setCentralWidget(content);
    setMaximumSize(32000, 32000);
}

void WinMain::CreateControls()
{
    _CreateControls0();
}

void WinMain::_CreateControls0()
{
    QWidget *content = centralWidget();
    constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    constexpr Qt::Edges kAcrossBottom = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

    ListBox1 = new FileListBox(*this, content);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    m_layout->addWidget(ListBox1, QRect(-1, -1, 342, 200), kAll);
    {
        QFont font = ListBox1->font();
        font.setPointSize(11);
        ListBox1->setFont(font);
    }
    // Three columns: the shown name, then the name part and the folder part
    // of the path, which only carry data.
    ListBox1->setColumnCount(3);
    ListBox1->setHeaderLabels({fileCountHeading(0), QString(), QString()});
    ListBox1->setColumnHidden(1, true);
    ListBox1->setColumnHidden(2, true);
    QHeaderView *header = ListBox1->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    ListBox1->setRootIsDecorated(false);
    ListBox1->setItemsExpandable(false);
    ListBox1->setUniformRowHeights(true);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows are reordered by dragging; a row is never dropped into another.
    ListBox1->setDragEnabled(true);
    ListBox1->setDragDropMode(QAbstractItemView::InternalMove);
    ListBox1->setDefaultDropAction(Qt::MoveAction);
    ListBox1->setDropIndicatorShown(true);
    ListBox1->setItemDelegate(new CellBackgroundDelegate(*this, ListBox1));
    // The contextual click opens the list's own menu and nothing else.
    ListBox1->setContextMenuPolicy(Qt::PreventContextMenu);
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, &WinMain::ListBox1_Change);
    // Rows that come and go change the count before the selection reports
    // its change (a removed selected row) or without one (a cleared list).
    const QAbstractItemModel *rowModel = ListBox1->model();
    connect(rowModel, &QAbstractItemModel::rowsInserted, this, &WinMain::updatefilecount);
    connect(rowModel, &QAbstractItemModel::rowsRemoved, this, &WinMain::updatefilecount);
    connect(rowModel, &QAbstractItemModel::modelReset, this, &WinMain::updatefilecount);
    ListBox1_Open();

    cmdSend = new FocusPushButton(kGo, content);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    m_layout->addWidget(cmdSend, kGoDesign, Qt::RightEdge | Qt::BottomEdge);
    cmdSend->setDefault(true);
    connect(cmdSend, &QPushButton::clicked, this, &WinMain::cmdSend_Action);

    LabStatus =
        new StatusLabel(QStringLiteral("status"), content, [this] { _FileLastRunReport_Action(); });
    LabStatus->setObjectName(QStringLiteral("LabStatus"));
    m_layout->addWidget(LabStatus, QRect(20, 392, 219, 20), kAcrossBottom);
    {
        QFont font = smallSystemFont();
        font.setItalic(true);
        LabStatus->setFont(font);
    }
    LabStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabStatus->setWordWrap(false);
    LabStatus->setTextFormat(Qt::PlainText);

    ProgressBar1 = new QProgressBar(content);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_layout->addWidget(ProgressBar1, QRect(20, 412, 219, 18), kAcrossBottom);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    // The list's context menus, of the rows and of the empty space below
    // them; their items are added when they open.
    ContextualMenu1 = new QMenu(this);
    ContextualMenu1->setObjectName(QStringLiteral("ContextualMenu1"));
    EmptySpaceMenu = new QMenu(this);
    EmptySpaceMenu->setObjectName(QStringLiteral("EmptySpaceMenu"));
    for (QMenu *menu : {ContextualMenu1, EmptySpaceMenu}) {
        connect(menu, &QMenu::triggered, this,
                [this](QAction *item) { ContextualMenu1_Action(item->text()); });
    }
    ContextualMenu1_Open();

    GroupBox1 = new QGroupBox(QStringLiteral("Options"), content);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_layout->addWidget(GroupBox1, kGroupDesign, kAcrossBottom);

    CheckBox2 = makeCheckBox(GroupBox1, "CheckBox2", QStringLiteral("Grid at bottom of Page"),
                             QRect(57, 267, 250, 20));
    CheckBox1 = makeCheckBox(GroupBox1, "CheckBox1", QStringLiteral("Print Puzzles"),
                             QRect(36, 242, 200, 20));
    CheckBox1->setChecked(true);
    connect(CheckBox1, &QCheckBox::toggled, this, &WinMain::CheckBox1_Action);
    CheckBox3 = makeCheckBox(GroupBox1, "CheckBox3", QStringLiteral("Print Solutions"),
                             QRect(36, 292, 200, 20));
    connect(CheckBox3, &QCheckBox::toggled, this, &WinMain::CheckBox3_Action);
    CheckBox4 = makeCheckBox(GroupBox1, "CheckBox4", QStringLiteral("Convert to CrossBow Format"),
                             QRect(36, 317, 250, 20));
    connect(CheckBox4, &QCheckBox::toggled, this, &WinMain::CheckBox4_Action);
    CheckBox5 = makeCheckBox(GroupBox1, "CheckBox5", QStringLiteral("Generate Solutions"),
                             QRect(57, 342, 200, 20));

    // Keyboard focus goes down the window as the controls read, not in the
    // order they were made.
    setTabOrder(ListBox1, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox3);
    setTabOrder(CheckBox3, CheckBox4);
    setTabOrder(CheckBox4, CheckBox5);
    setTabOrder(CheckBox5, cmdSend);

    m_layout->setScale(designScale());
    if (m_layout->scale() != 1.0) {
        for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
            box->setGeometry(AnchorLayout::scaled(box->geometry(), m_layout->scale()));
    }

    // Open with the content area at its design size, below a menu bar that
    // sits inside the window.
    resize(layout()->totalSizeHint());
}

// The design's controls are 20 pixels high: room for a line of text of the
// platform's usual control fonts (9 or 10 points on a screen of 96 dots an
// inch). A larger font draws the whole design as many times larger as its
// text needs, the same across and down, so that no text is cut: as tall as
// a line of the controls' or the status line's text, as wide as the widest
// option box with its text or "Cancel" in the button.
qreal WinMain::designScale() const
{
    constexpr qreal kDesignTextHeight = 16;
    const QFontMetricsF text(cmdSend->font());
    qreal scale =
        std::max(text.height(), QFontMetricsF(LabStatus->font()).height()) / kDesignTextHeight;
    for (const QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5})
        scale = std::max(scale, qreal(box->sizeHint().width()) / box->width());
    const int buttonMargins =
        2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, cmdSend) +
             style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, cmdSend));
    for (const QString &label : {kGo, kCancel})
        scale =
            std::max(scale, (text.horizontalAdvance(label) + buttonMargins) / kGoDesign.width());
    return std::max(scale, 1.0);
}

} // namespace norvale::ui
