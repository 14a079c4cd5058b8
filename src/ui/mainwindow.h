#pragma once

#include <lookup/browsestate.h>
#include <lookup/windowcontrols.h>
#include <ui/textzoom.h>

#include <QWidget>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

class QLabel;
class QTimer;

namespace lumarko {

class Collation;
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
    // dataFolder holds the dictionary files (see DictionaryFolder). Without a
    // collation, loadDictionaries() orders the lists by the user's locale.
    explicit MainWindow(std::filesystem::path dataFolder,
                        std::shared_ptr<const Collation> collation = nullptr,
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Loads both lists, each on its own: a failure goes to report, and the
    // other list still loads. report also receives every error a later handler
    // meets; the window carries on after it. Ends by showing the first entries,
    // so the views never keep their placeholder texts.
    void loadDictionaries(const ErrorReporter &report);
    // The same with lists a loader is loading: the window takes each as it
    // arrives and shows the first entries once both are there, without waiting
    // for them meanwhile; its views are empty until then. A search or a key
    // command that comes earlier waits for the lists. The loader must outlive
    // the window.
    void takeDictionaries(const ErrorReporter &report, ListLoader &loader);

    // Puts the first line of text in the search box and searches at once, as
    // if the delay after typing it had passed; before the lists are there, as
    // soon as they are.
    void searchNow(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchDelayElapsed();
    // Takes the lists the loader has ready, or, with waiting, all of them.
    void takeLists(bool wait);
    void receive(const LoadedList &loaded);
    bool listsPending() const;
    void searchBoxEntered();
    void viewEntered(Language view);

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
    // loadDictionaries. Errors must not unwind through the toolkit's own event
    // code, which does not clean up behind them. Returns false after an error.
    template<typename Handler>
    bool runHandler(Handler handler);

    EntryView *entryView(Language view) const;
    bool previewsKeysFor(const QObject *watched) const;
    bool zoomsWheelOf(const QObject *watched) const;

    std::filesystem::path m_dataFolder;
    std::shared_ptr<const Collation> m_collation;
    ErrorReporter m_report;
    BrowseState m_browseState;
    // The loader while lists are still to come; none once every list is here.
    ListLoader *m_loader = nullptr;
    // A search asked for before the lists were there.
    bool m_searchWhenLoaded = false;

    QLabel *m_searchLabel;
    SearchBox *m_searchBox;
    EntryView *m_esperantoView;
    EntryView *m_germanView;
    QTimer *m_searchDelay;
    TextZoom m_zoom;
};

} // namespace lumarko
