#include "XmlReader.h"
#include "RegularFileInputStream.h"
#include "XmlReferenceRewriter.h"
#include "XmlTreeBuilder.h"

// The amplification limits are declared only for an expat built with DTD support,
// which Debian's is.
#define XML_DTD 1
#include <expat.h>

#include <cstring>
#include <random>
#include <type_traits>

static_assert (std::is_same_v<XML_Char, char>, "the reader hands UTF-8 to juce::String");

namespace
{
    // No document of ours holds an entity, so any growth while parsing is an attack;
    // expat's own allocations stay near the size of the piece it holds.
    constexpr float maxAmplification = 2.0f;
    constexpr unsigned long long amplificationThreshold = 1 << 20;
    constexpr float maxAllocationRatio = 16.0f;
    constexpr unsigned long long allocationThreshold = 16 << 20;

    // Text in memory is fed in pieces, so that expat buffers only what it has not
    // parsed yet, never a copy of it all.
    constexpr size_t chunkBytes = 1 << 16;

    /** The secret of expat's hash tables, which keeps crafted names from colliding.
        Drawn once per process: left to itself, expat asks the kernel for a new one
        with every parser, a system call per document. Never 0, which would mean
        "draw one". */
    unsigned long hashSalt()
    {
        static const unsigned long salt = []
        {
            std::random_device entropy;
            return std::uniform_int_distribution<unsigned long>() (entropy) | 1;
        }();

        return salt;
    }

    /** One parse: expat, the tree under construction and the outcome so far. */
    struct Parse
    {
        /** Bounds the tree by the text read up to the end of the current event, so that
            the bound does not depend on how the text arrives. */
        void boundTreeByTextSoFar()
        {
            auto* p = parser.get();
            const auto textBytes = (size_t) juce::jmax ((XML_Index) 0, XML_GetCurrentByteIndex (p) + XML_GetCurrentByteCount (p));
            builder.setMaxTreeBytes (XmlReader::treeAllowanceBytes + XmlReader::treeBytesPerTextByte * textBytes);
        }

        /** Stops when the builder refused what it was last given. */
        void stopIfRefused()
        {
            if (auto* refusal = builder.getRefusal())
                stop (refusal);
        }

        /** Ends the parse; with a reason, the document is refused, and the line where
            that happened is kept with the reason. */
        void stop (const char* refusal = nullptr)
        {
            if (! stopped)
                XML_StopParser (parser.get(), XML_FALSE);

            stopped = true;

            if (refusal != nullptr && reason == nullptr)
            {
                reason = refusal;
                line = XML_GetCurrentLineNumber (parser.get());
            }
        }

        bool isRefused() const noexcept   { return reason != nullptr; }

        std::unique_ptr<XML_ParserStruct, decltype (&XML_ParserFree)> parser { XML_ParserCreate ("UTF-8"), &XML_ParserFree };
        XmlTreeBuilder builder;
        bool stopped = false;
        const char* reason = nullptr;
        XML_Size line = 0;
    };

    constexpr const char* declarationRefused = "a declaration in the document type";

    Parse& parseOf (void* userData)   { return *static_cast<Parse*> (userData); }

    /** Why the parse gave no document, and the line where that showed. */
    juce::String describeFailure (const Parse& parse, XML_Size linesSkipped)
    {
        auto* parser = parse.parser.get();
        const auto error = XML_GetErrorCode (parser);
        juce::String reason;
        XML_Size line = 0;

        if (parse.isRefused())
        {
            reason = juce::String ("refused: ") + parse.reason;
            line = parse.line;
        }
        else
        {
            // Stopped only when refused or complete: any other end is the parser's error,
            // or a document that ends before its root element closes.
            reason = error != XML_ERROR_NONE && error != XML_ERROR_ABORTED ? juce::String (XML_ErrorString (error))
                                                                            : juce::String ("the root element is not closed");
            line = XML_GetCurrentLineNumber (parser);
        }

        return reason + " at line " + juce::String ((juce::uint64) (line + linesSkipped));
    }

    void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& parse = parseOf (userData);

        if (parse.stopped)
            return;

        parse.boundTreeByTextSoFar();

        if (! parse.builder.openElement (name, attributes))
            parse.stop (parse.builder.getRefusal());
    }

    void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& parse = parseOf (userData);

        if (parse.stopped)
            return;

        parse.boundTreeByTextSoFar();
        parse.builder.closeElement();
        parse.stopIfRefused();

        // Like JUCE's parser, the document ends with its root element.
        if (parse.builder.isComplete())
            parse.stop();
    }

    void XMLCALL characters (void* userData, const XML_Char* text, int numBytes)
    {
        auto& parse = parseOf (userData);

        if (! parse.stopped)
            parse.builder.addCharacters (text, numBytes);
    }

    void XMLCALL startCData (void* userData)
    {
        auto& parse = parseOf (userData);

        if (! parse.stopped)
        {
            parse.boundTreeByTextSoFar();
            parse.builder.openCData();
            parse.stopIfRefused();
        }
    }

    void XMLCALL endCData (void* userData)
    {
        auto& parse = parseOf (userData);

        if (! parse.stopped)
        {
            parse.boundTreeByTextSoFar();
            parse.builder.closeCData();
            parse.stopIfRefused();
        }
    }

    void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char* systemId, const XML_Char* publicId, int)
    {
        // An external subset would be declarations read from elsewhere.
        if (systemId != nullptr || publicId != nullptr)
            parseOf (userData).stop ("an external document type");
    }

    void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int,
                                    const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        parseOf (userData).stop (declarationRefused);
    }

    void XMLCALL elementDeclaration (void* userData, const XML_Char*, XML_Content* model)
    {
        auto& parse = parseOf (userData);
        XML_FreeContentModel (parse.parser.get(), model);
        parse.stop (declarationRefused);
    }

    void XMLCALL attributeDeclaration (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        parseOf (userData).stop (declarationRefused);
    }

    void XMLCALL notationDeclaration (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        parseOf (userData).stop (declarationRefused);
    }

    void XMLCALL skippedEntity (void* userData, const XML_Char*, int)
    {
        parseOf (userData).stop ("an undeclared entity");
    }

    int XMLCALL externalEntity (XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        return XML_STATUS_ERROR;   // never read
    }

    /** False when expat would not take one of its limits: then the document is not read
        at all, since it would be read without the bounds that make hostile text safe. */
    bool configure (Parse& parse)
    {
        auto* parser = parse.parser.get();
        XML_SetHashSalt (parser, hashSalt());
        XML_SetUserData (parser, &parse);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characters);
        XML_SetCdataSectionHandler (parser, startCData, endCData);
        XML_SetStartDoctypeDeclHandler (parser, startDoctype);
        XML_SetEntityDeclHandler (parser, entityDeclaration);
        XML_SetElementDeclHandler (parser, elementDeclaration);
        XML_SetAttlistDeclHandler (parser, attributeDeclaration);
        XML_SetNotationDeclHandler (parser, notationDeclaration);
        XML_SetSkippedEntityHandler (parser, skippedEntity);
        XML_SetExternalEntityRefHandler (parser, externalEntity);
        XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);

        return XML_SetBillionLaughsAttackProtectionMaximumAmplification (parser, maxAmplification)
            && XML_SetBillionLaughsAttackProtectionActivationThreshold (parser, amplificationThreshold)
            && XML_SetAllocTrackerMaximumAmplification (parser, maxAllocationRatio)
            && XML_SetAllocTrackerActivationThreshold (parser, allocationThreshold);
    }

    /** Feeds the pieces to expat, skipping the white space before the document and
        rewriting the references that XML cannot hold. */
    void feed (Parse& parse, const XmlReader::PieceSource& nextPiece, XML_Size& linesSkipped)
    {
        XmlReferenceRewriter rewriter;
        bool started = false;

        for (bool isFinal = false; ! isFinal && ! parse.stopped;)
        {
            auto [piece, isLast] = nextPiece();
            isFinal = isLast || piece.empty();

            // JUCE's parser skips white space before the XML declaration; expat would refuse it.
            for (; ! started && ! piece.empty() && (unsigned char) piece[0] < 0x80
                     && juce::CharacterFunctions::isWhitespace (piece[0]); piece.remove_prefix (1))
                linesSkipped += piece[0] == '\n' ? 1 : 0;

            started = started || ! piece.empty();
            auto text = rewriter.rewrite (piece, isFinal);

            // A text holds an escape only where one was rewritten before it.
            if (rewriter.hasRewritten())
                parse.builder.restoreEscapesFromNowOn();

            if (XML_Parse (parse.parser.get(), text.data(), (int) text.size(), isFinal) != XML_STATUS_OK)
                break;
        }
    }
}

namespace XmlReader
{
    std::unique_ptr<juce::XmlElement> parsePieces (const PieceSource& nextPiece, juce::String* whyNot)
    {
        Parse parse;

        if (parse.parser == nullptr)
        {
            if (whyNot != nullptr)
                *whyNot = "out of memory";

            return nullptr;
        }

        if (! configure (parse))
        {
            if (whyNot != nullptr)
                *whyNot = "expat does not take the reader's limits";

            return nullptr;
        }

        XML_Size linesSkipped = 0;
        feed (parse, nextPiece, linesSkipped);

        if (parse.isRefused() || ! parse.builder.isComplete())
        {
            if (whyNot != nullptr)
                *whyNot = describeFailure (parse, linesSkipped);

            return nullptr;
        }

        return parse.builder.takeDocument();
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, juce::String* whyNot)
    {
        // A juce::String holds UTF-8 up to its 0 byte: strlen counts its bytes in one
        // fast pass, where getNumBytesAsUTF8 decodes every character.
        auto* utf8 = text.toRawUTF8();
        return parse (utf8, std::strlen (utf8), whyNot);
    }

    std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes, juce::String* whyNot)
    {
        // Fed in pieces, so that expat buffers only what it has not parsed yet, never a copy of it all.
        std::string_view rest (utf8, numBytes);

        return parsePieces ([&rest]
                            {
                                auto piece = rest.substr (0, chunkBytes);
                                rest.remove_prefix (piece.size());
                                return Piece { piece, rest.empty() };
                            }, whyNot);
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::File& file, juce::String* whyNot)
    {
        RegularFileInputStream stream (file);
        juce::MemoryBlock data;

        if (stream.failedToOpen() || stream.readIntoMemoryBlock (data) != (size_t) stream.getTotalLength())
        {
            if (whyNot != nullptr)
                *whyNot = stream.failedToOpen() ? stream.getError() : "Cannot read " + file.getFullPathName();

            return nullptr;
        }

        auto* text = static_cast<const char*> (data.getData());
        auto numBytes = data.getSize();

        if (numBytes >= 3 && juce::CharPointer_UTF8::isByteOrderMark (text))
            text += 3, numBytes -= 3;

        // JUCE's parser reads a text up to its first 0 byte.
        if (auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes)))
            numBytes = (size_t) (zero - text);

        return parse (text, numBytes, whyNot);
    }
}
