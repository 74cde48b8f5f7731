/*
 * Looks up a dialog phrase in the language that the device reports. `translate` finds that
 * language's position in `LANGUAGES`, then takes the string at the same position from the row that
 * `translationsOf` picks for the phrase. Position is the only link between the two, so the list
 * and the rows must keep one order. The words are literals in the code, and nothing is kept
 * between calls.
 */
#include "platform/social/dialogs/SocialTexts.h"

#include <algorithm>
#include <array>

#include "platform/runtime/Runtime.h"

namespace brackmoor {
namespace {

// English stands first because position 0 is also the fallback in `translate`. The length of this
// list sets the length of a row. A row with too few strings still compiles and ends in a null
// pointer, from which no `std::string` may be made, so a new language needs a string in all rows.
constexpr std::array<std::string_view, 6> LANGUAGES = {"en", "ru", "es", "ca", "de", "fr"};

using Translations = std::array<const char*, LANGUAGES.size()>;

// The row is answered by value, but the literals it points at live as long as the program.
Translations translationsOf(SocialText text) {
    using enum SocialText;
    // Without a default branch, a compiler that checks switches over enumerations can point out a
    // phrase that has no row.
    switch (text) {
        // The last two literals have no comma between them and join into one French string, so the
        // row still has six. A comma lost between two languages would join them in the same way
        // and shift those that follow.
        case Welcome:
            return {
                "Sign in to play with your friends. New here? Choose a name and a password, and register.",
                "Войдите, чтобы играть с друзьями. Впервые здесь? Придумайте имя и пароль.",
                "Inicia sesión para jugar con tus amigos. ¿Eres nuevo? Elige un nombre y una contraseña y regístrate.",
                "Inicia la sessió per jugar amb els amics. Ets nou? Tria un nom i una contrasenya i registra't.",
                "Melde dich an, um mit Freunden zu spielen. Neu hier? Wähle Namen und Passwort und registriere dich.",
                "Connectez-vous pour jouer entre amis. Nouveau ? Choisissez un nom et un mot de passe et "
                "inscrivez-vous."};
        // Equal words, here in English and German, are written out twice, since leaving one out
        // would shift the rest.
        case Name: return {"Name", "Имя", "Nombre", "Nom", "Name", "Nom"};
        case Password: return {"Password", "Пароль", "Contraseña", "Contrasenya", "Passwort", "Mot de passe"};
        case SignIn: return {"Sign in", "Войти", "Entrar", "Entra", "Anmelden", "Connexion"};
        case Register: return {"Register", "Регистрация", "Registrarse", "Registra't", "Registrieren", "Inscription"};
        case Cancel: return {"Cancel", "Отмена", "Cancelar", "Cancel·la", "Abbrechen", "Annuler"};
        // The limits 2, 20 and 8 are part of all six strings, so a change to the rules has to be
        // made in each of them.
        case CredentialRules:
            return {"Name: 2 to 20 of A-Z, 0-9. Password: 8 characters or more.",
                    "Имя: 2-20 знаков A-Z, 0-9. Пароль: от 8 знаков.",
                    "Nombre: de 2 a 20 de A-Z, 0-9. Contraseña: 8 caracteres o más.",
                    "Nom: de 2 a 20 d'A-Z, 0-9. Contrasenya: 8 caràcters o més.",
                    "Name: 2 bis 20 aus A-Z, 0-9. Passwort: ab 8 Zeichen.",
                    "Nom : 2 à 20 parmi A-Z, 0-9. Mot de passe : 8 caractères ou plus."};
        // Set in two columns, but the order still runs along the lines: English, Russian, then
        // Spanish, Catalan, then German, French.
        case WrongCredentials:
            return {"Wrong name or password.",          "Неверное имя или пароль.",
                    "Nombre o contraseña incorrectos.", "Nom o contrasenya incorrectes.",
                    "Name oder Passwort ist falsch.",   "Nom ou mot de passe incorrect."};
        case NameTaken:
            return {"That name is taken.",     "Это имя занято.",           "Ese nombre ya existe.",
                    "Aquest nom ja existeix.", "Dieser Name ist vergeben.", "Ce nom est déjà pris."};
        case TooManyTries:
            return {"Too many tries. Wait a minute.",         "Слишком много попыток. Подождите минуту.",
                    "Demasiados intentos. Espera un minuto.", "Massa intents. Espera un minut.",
                    "Zu viele Versuche. Warte eine Minute.",  "Trop d'essais. Attendez une minute."};
        case MayWePost:
            return {"May Brackmoor post your victories and finds in your name?",
                    "Разрешить Brackmoor публиковать ваши победы и находки?",
                    "¿Puede Brackmoor publicar tus victorias y hallazgos en tu nombre?",
                    "Pot Brackmoor publicar les teves victòries i troballes en nom teu?",
                    "Darf Brackmoor deine Siege und Funde in deinem Namen posten?",
                    "Brackmoor peut-il publier vos victoires et trouvailles en votre nom ?"};
        case Allow: return {"Allow", "Разрешить", "Permitir", "Permet", "Erlauben", "Autoriser"};
        case Share: return {"Share", "Поделиться", "Compartir", "Comparteix", "Teilen", "Partager"};
        case NotNow: return {"Not now", "Не сейчас", "Ahora no", "Ara no", "Nicht jetzt", "Plus tard"};
        case NewFriend: return {"New friend", "Новый друг", "Nuevo amigo", "Amic nou", "Neuer Freund", "Nouvel ami"};
        case Add: return {"Add", "Добавить", "Añadir", "Afegeix", "Hinzufügen", "Ajouter"};
        case Send: return {"Send", "Отправить", "Enviar", "Envia", "Senden", "Envoyer"};
        case HowToBefriend:
            return {"Add a friend's name here, and have them add yours.",
                    "Добавьте имя друга, а он пусть добавит ваше.",
                    "Añade el nombre de un amigo y pídele que añada el tuyo.",
                    "Afegeix el nom d'un amic i demana-li que afegeixi el teu.",
                    "Füge einen Freund hinzu, und lass ihn dich hinzufügen.",
                    "Ajoutez le nom d'un ami, et demandez-lui d'ajouter le vôtre."};
        case NoSuchName:
            return {"Nobody else has that name.",  "Другого игрока с таким именем нет.",
                    "Nadie más tiene ese nombre.", "Ningú més no té aquest nom.",
                    "Niemand sonst heißt so.",     "Personne d'autre ne porte ce nom."};
        // For a request that only one side has made; `NowFriends` is the wording once both have.
        case AwaitingFriend:
            return {"You will be friends once they add your name too.",
                    "Вы станете друзьями, когда вас добавят в ответ.",
                    "Seréis amigos cuando añada también tu nombre.",
                    "Sereu amics quan també afegeixi el teu nom.",
                    "Ihr seid Freunde, sobald du auch hinzugefügt wirst.",
                    "Vous serez amis dès que votre nom sera ajouté aussi."};
        case NowFriends:
            return {"You are friends now.", "Теперь вы друзья.",       "Ya sois amigos.",
                    "Ja sou amics.",        "Ihr seid jetzt Freunde.", "Vous êtes maintenant amis."};
        case ChooseSomebody:
            return {"Tick a friend first.",  "Сначала отметьте друга.",    "Marca primero a un amigo.",
                    "Marca primer un amic.", "Wähle zuerst einen Freund.", "Cochez d'abord un ami."};
    }
    // Reached only with a value that is no enumerator, as the cases above cover them all. The row
    // then holds null pointers, so callers must pass a named phrase.
    return {};
}

}  // namespace

std::string translate(SocialText text) {
    // The device is asked at each call, so a change of language shows in phrases fetched
    // afterwards, not in strings already handed out.
    const auto language = std::ranges::find(LANGUAGES, Runtime::getDevice().language);
    // With "ca" the position is 3, and `Share` gives "Comparteix". A code that is not listed, such
    // as "it", takes position 0 and gives "Share".
    return translationsOf(text)[language == LANGUAGES.end() ? 0 : language - LANGUAGES.begin()];
}

}  // namespace brackmoor
