#pragma once

#include <lookup/browsestate.h>
#include <lookup/windowcontrols.h>
#include <ui/textzoom.h>

#include <QWidget>
#include <exception>
#include <functional>
#include <vector>

class QLabel;
class QTimer;

namespace lumarko {

class EntryView;
class SearchBox;
class ListLoader;
struct LoadedList;

using ErrorReporter = std::function<void(const std::exception &)>;

// The dictionary window: a search box above two read-only views. The browse
// logic lives in the BrowseState; the window wires its controls to it, previews
// every key for its commands and lends it the controls through WindowControls.
class MainWindow : public QWidget, private WindowControls
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Takes the lists a loader is loading, each as it arrives, and shows the
    // first entries once every list is here; its views are empty until then.
    // A list that has failed already (a file that cannot be opened fails at
    // once) is a failure of the window's creation: the window then waits here
    // for every list, so that each failure is reported before the window maps.
    // Every failure goes to report, in loading order, once the window has
    // taken what came with it; report also receives every error a later
    // handler meets, and the window carries on after it. A search or a key
    // command that comes earlier waits for the lists. The loader must outlive
    // the window.
    void takeDictionaries(const ErrorReporter &report, ListLoader &loader);
    // True while lists are still to come from the loader.
    bool listsPending() const;

    // Puts the first line of text in the search box and searches at once, as
    // if the delay after typing it had passed; before the lists are there, as
    // soon as they are.
    void searchNow(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Waiting { No, ForAll, ForAllAfterAFailure };

    void searchDelayElapsed();
    // Takes the lists the loader has ready, or all of them, and reports what
    // failed after the window has settled on what it took.
    void takeLists(Waiting waiting);
    // Sets the lists that loaded; returns the failures of the others.
    std::vector<std::exception_ptr> receive(const std::vector<LoadedList> &lists);
    // The first entries, or the words searched for before the lists were there.
    void showLoadedEntries();
    // Caret and selection as the focus enters a control: at the end of the
    // search text, at the start of a view, nothing selected.
    void controlEntered(QWidget *control);

    // WindowControls
    QString searchText() const override;
    void setSearchText(const QString &text) override;
    void focusSearchBox() override;
    QString viewText(Language view) const override;
    void setViewEntries(Language view, const ViewEntries &entries) override;
    void markNearestEntries(bool nearest) override;
    bool viewHasFocus(Language view) const override;
    void setCaretPosition(Language view, int position) override;
    void setSelectionLength(Language view, int length) override;
    void setClipboardText(const QString &text) override;
    bool clipboardHasText() const override;
    QString clipboardText() const override;

    // Runs a handler; an error it raises goes to the reporter given to
    // takeDictionaries. Errors must not unwind through the toolkit's own event
    // code, which does not clean up behind them. Returns false after an error.
    template<typename Handler>
    bool runHandler(Handler handler);

    EntryView *entryView(Language view) const;
    bool previewsKeysFor(const QObject *watched) const;
    bool zoomsWheelOf(const QObject *watched) const;

    ErrorReporter m_report;
    BrowseState m_browseState;
    // The loader while lists are still to come; none once every list is here.
    ListLoader *m_loader = nullptr;
    // A search asked for before the lists were there.
    bool m_searchWhenLoaded = false;
    // While the lists taken are reported: see takeLists().
    bool m_takingLists = false;

    QLabel *m_searchLabel;
    SearchBox *m_searchBox;
    EntryView *m_esperantoView;
    EntryView *m_germanView;
    QTimer *m_searchDelay;
    TextZoom m_zoom;
};

} // namespace lumarko
